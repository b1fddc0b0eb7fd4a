#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qb {

class cFTP;

// The first login: fetches the user's own configuration from an FTP server ("Updates/U/login.xml")
// or copies it from a file server's UPDATES folder, installs it as the configuration file, reads
// it and shows the main window. The window closing before that ends the program; so does every
// failure but one (the server's copy that cannot be deleted on the FTP road: a warning).
class frmFirstLogin : public QDialog {
    Q_OBJECT

public:
    explicit frmFirstLogin(QWidget* parent = nullptr);
    ~frmFirstLogin() override;

    std::array<QRadioButton*, 2> optServer{};  // 0 FTP road, 1 file-server road
    QLabel* lblServer = nullptr;
    QLineEdit* txtServer = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QLabel* lblUser = nullptr;
    QLineEdit* txtUser = nullptr;
    QLabel* lblPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* ImageLogo = nullptr;

    cFTP* mFTP = nullptr;

    void optServer_Click();
    void cmdBrowse_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void ImageLogo_Click();

    bool Done() const { return done_; }

public slots:
    void reject() override;  // the close box and Escape unload the window as Cancel does

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void Form_Load();
    void Form_Unload();
    void FetchFromFTP();
    void FetchFromFileServer();
    // A failure: its critical message, then the window unloads and the program ends.
    void Fail(const QString& message);
    // Success: the configuration is read and the main window shown, then the window unloads.
    void CommonEnd();

    bool done_ = false;
    bool unloaded_ = false;
};

}  // namespace qb
