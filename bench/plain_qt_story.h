#pragma once

// The floor under opening a story: what libxml2 and Qt alone cost to show a story file's text and
// character formats in seven QTextEdits placed and shown as the story parts are, with none of
// the program's own reading. The file holds each part as Body/TextBox<N> (N = 0 … 6), its text
// marked up inline with <p/>, <b>, <i>, <u>, <sup>, <note> and <inter1> … <inter3>. The
// pictures and the notes tree are left out: the floor is the text alone.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QApplication>
#include <QMainWindow>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <array>
#include <memory>
#include <string_view>

#include "xml_parse_reference.h"

namespace plain_qt_story {

constexpr int kParts = 7;

using Parts = std::array<std::unique_ptr<QTextDocument>, kParts>;

struct FreeDocument {
    void operator()(xmlDocPtr document) const { xmlFreeDoc(document); }
};
using XmlDocument = std::unique_ptr<xmlDoc, FreeDocument>;

// Fills one document from one part element: each text node is one insertText in the format of
// the elements around it, each <p/> a new block.
class PartFiller {
public:
    explicit PartFiller(QTextDocument& document) : cursor_(&document) {}

    void Fill(xmlNodePtr part) {
        cursor_.beginEditBlock();  // one change for the document, not one per run
        Children(part);
        cursor_.endEditBlock();
    }

private:
    // Nesting counts, so that an element inside an equal one does not end the formatting early.
    struct Marks {
        int bold = 0, italic = 0, underline = 0, raised = 0, note = 0, inter = 0;
        int Key() const {
            return (bold > 0) | (italic > 0) << 1 | (underline > 0) << 2 | (raised > 0) << 3 | (note > 0) << 4 |
                   (inter > 0) << 5;
        }
    };

    void Children(xmlNodePtr element) {
        for (xmlNodePtr child = element->children; child != nullptr; child = child->next) {
            if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
                Text(child->content);
            else if (child->type == XML_ELEMENT_NODE)
                Element(child);
        }
    }

    void Element(xmlNodePtr element) {
        const std::string_view name(reinterpret_cast<const char*>(element->name));
        if (name == "p") {
            cursor_.insertBlock();
            Children(element);
        } else if (name == "b") {
            Nested(element, marks_.bold);
        } else if (name == "i") {
            Nested(element, marks_.italic);
        } else if (name == "u") {
            Nested(element, marks_.underline);
        } else if (name == "sup") {
            Nested(element, marks_.raised);
        } else if (name == "note") {
            Nested(element, marks_.note);
        } else if (name.starts_with("inter")) {
            Nested(element, marks_.inter);
        } else {
            Children(element);
        }
    }

    void Nested(xmlNodePtr element, int& depth) {
        ++depth;
        Children(element);
        --depth;
    }

    // The line ends the file puts after each <p/> are layout, not text.
    void Text(const xmlChar* utf8) {
        QString text = QString::fromUtf8(reinterpret_cast<const char*>(utf8));
        text.remove(QLatin1Char('\n'));
        if (!text.isEmpty())
            cursor_.insertText(text, Format());
    }

    // A part uses a handful of formats over and over: each is built once.
    const QTextCharFormat& Format() {
        const int key = marks_.Key();
        if (!built_[key]) {
            QTextCharFormat& format = formats_[key];
            if (marks_.bold > 0 || marks_.inter > 0)
                format.setFontWeight(QFont::Bold);
            if (marks_.italic > 0)
                format.setFontItalic(true);
            if (marks_.underline > 0)
                format.setFontUnderline(true);
            if (marks_.raised > 0)
                format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            if (marks_.inter > 0)
                format.setForeground(QColor(0x80, 0, 0));
            if (marks_.note > 0) {
                format.setBackground(QColor(0xFF, 0xFF, 0x80));
                format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
            }
            built_[key] = true;
        }
        return formats_[key];
    }

    QTextCursor cursor_;
    Marks marks_;
    std::array<QTextCharFormat, 64> formats_;
    std::array<bool, 64> built_{};
};

// The story file parsed by libxml2 as the parse reference reads it; null when it does not parse.
inline XmlDocument Parse(const QString& path) { return XmlDocument(xml_reference::ReadDocument(path)); }

// The parsed story's part elements by part number; null for a part the file leaves out.
inline std::array<xmlNodePtr, kParts> PartElements(xmlDocPtr story) {
    std::array<xmlNodePtr, kParts> elements{};
    const xmlNodePtr root = story ? xmlDocGetRootElement(story) : nullptr;
    for (xmlNodePtr body = root ? root->children : nullptr; body != nullptr; body = body->next) {
        if (body->type != XML_ELEMENT_NODE || std::string_view(reinterpret_cast<const char*>(body->name)) != "Body")
            continue;
        for (xmlNodePtr element = body->children; element != nullptr; element = element->next) {
            const std::string_view name(reinterpret_cast<const char*>(element->name));
            if (element->type == XML_ELEMENT_NODE && name.size() == 8 && name.starts_with("TextBox") &&
                name[7] >= '0' && name[7] < '0' + kParts)
                elements[name[7] - '0'] = element;
        }
    }
    return elements;
}

// An empty part: no undo history to keep, the edit's font from the start.
inline std::unique_ptr<QTextDocument> EmptyPart(const QFont& font) {
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(font);
    return document;
}

// The parsed story's parts, each in a new document no edit shows: without a layout, inserting
// lays nothing out. A part the file leaves out stays empty.
inline Parts FillParts(xmlDocPtr story, const std::array<QFont, kParts>& fonts) {
    Parts parts;
    const std::array<xmlNodePtr, kParts> elements = PartElements(story);
    for (int part = 0; part < kParts; ++part) {
        parts[part] = EmptyPart(fonts[part]);
        if (elements[part] != nullptr)
            PartFiller(*parts[part]).Fill(elements[part]);
    }
    return parts;
}

// A bare main window with one plain QTextEdit where each of the model's parts stands (the same
// place in a window of the same size, the same font, shown or hidden alike), itself shown.
class PlainWindow {
public:
    PlainWindow(const QWidget& modelWindow, const std::array<QTextEdit*, kParts>& modelParts) {
        window_.resize(modelWindow.size());
        auto* central = new QWidget;
        window_.setCentralWidget(central);
        for (int part = 0; part < kParts; ++part) {
            const QTextEdit& model = *modelParts[part];
            edits_[part] = new QTextEdit(central);
            edits_[part]->setGeometry(QRect(model.mapTo(&modelWindow, QPoint()), model.size()));
            edits_[part]->setFont(model.font());
            edits_[part]->setLineWrapMode(model.lineWrapMode());
            edits_[part]->setVisible(model.isVisibleTo(&modelWindow));
            fonts_[part] = model.font();
        }
        window_.show();
        QApplication::processEvents();
    }

    const std::array<QFont, kParts>& fonts() const { return fonts_; }

    // Every edit on an empty document again, the shown parts dropped: the window before an opening.
    void Clear() {
        Parts empty;
        for (int part = 0; part < kParts; ++part)
            empty[part] = EmptyPart(fonts_[part]);
        Show(std::move(empty));
    }

    // The parts into the edits; the documents shown before are dropped once no edit holds them.
    // Two plain settings cut its cost: the document gets the edit's width before the edit takes
    // it (taking a long part without it costs several times more, the more the longer the part),
    // and the scroll bar is held out while the edit takes it (a bar that appears narrows the page
    // and the first screenful is laid out again). What is not on screen is then laid out lazily,
    // a step at a time, as in any QTextEdit.
    void Show(Parts parts) {
        for (int part = 0; part < kParts; ++part) {
            QTextEdit& edit = *edits_[part];
            edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            parts[part]->setTextWidth(edit.viewport()->width());
            edit.setDocument(parts[part].get());
            edit.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        }
        shown_ = std::move(parts);
    }

    // The other plain way: each part's runs inserted straight into the document its edit shows,
    // emptied in the same edit block, so that the whole part is one insertion into an empty
    // document, which Qt lays out lazily from the start at the edit's width (the scroll bar held
    // out as in Show).
    void FillInPlace(xmlDocPtr story) {
        const std::array<xmlNodePtr, kParts> elements = PartElements(story);
        for (int part = 0; part < kParts; ++part) {
            QTextEdit& edit = *edits_[part];
            QTextCursor cursor(edit.document());
            edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            cursor.beginEditBlock();
            edit.document()->clear();
            if (elements[part] != nullptr)
                PartFiller(*edit.document()).Fill(elements[part]);
            cursor.endEditBlock();
            edit.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        }
    }

    bool ShowsText() const { return !edits_[kParts - 1]->document()->isEmpty(); }

private:
    Parts shown_;         // outlives the edits that show it
    QMainWindow window_;  // owns the edits
    std::array<QTextEdit*, kParts> edits_{};
    std::array<QFont, kParts> fonts_;
};

}  // namespace plain_qt_story
