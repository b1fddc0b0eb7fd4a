#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

namespace qb::test {

// Runs `open`, which shows modal windows and waits for them, and hands each modal window of type
// Window to `use`, then closes it; another modal window met meanwhile is closed unread. `use` may
// wait in an event loop of its own (a transfer, a folder walk). Gives how many windows of type
// Window were shown.
template <class Window>
int WithModal(const std::function<void()>& open, const std::function<void(Window&)>& use) {
    int shown = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal)
            return;
        if (auto* found = dynamic_cast<Window*>(modal)) {
            ++shown;
            watcher.stop();
            use(*found);
            watcher.start();
        }
        if (modal->isVisible())
            modal->close();
    });
    watcher.start(10);
    open();
    return shown;
}

}  // namespace qb::test
