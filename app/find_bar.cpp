/*
 * Builds the find bar's row of widgets and turns what the user does in it into signals: Enter and
 * Next ask for a forward search, Previous for a backward one, and the close button or Esc closes
 * the bar. The owner reads the text and options through Query, then reports a search's start with
 * ShowRunning and its end with ShowOutcome, which writes the note. SearchRunning is set by the
 * first and cleared by the second, and it decides whether Esc stops a search or closes the bar.
 */
#include "app/find_bar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace zw {

FindBar::FindBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("FindBar"));
    setFrameShape(QFrame::StyledPanel);
    Text = new QLineEdit(this);
    Text->setPlaceholderText(QStringLiteral("Find"));
    // The '&' in each label marks the letter that, with Alt, works the control.
    MatchCase = new QCheckBox(QStringLiteral("Match &case"), this);
    WholeWords = new QCheckBox(QStringLiteral("&Whole words"), this);
    auto* next = new QPushButton(QStringLiteral("Ne&xt"), this);
    auto* previous = new QPushButton(QStringLiteral("Pre&vious"), this);
    NoteText = new QLabel(this);
    auto* close = new QToolButton(this);
    close->setText(QStringLiteral("\u00d7"));
    close->setToolTip(QStringLiteral("Close the find bar (Esc)"));
    close->setAutoRaise(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 2, 2);
    // Only NoteText gets stretch 1, so it takes all spare width and pushes the close button to the
    // right end.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{Text, next, previous, MatchCase, WholeWords, NoteText}) {
        layout->addWidget(widget, widget == NoteText ? 1 : 0);
    }
    layout->addWidget(close);
    Text->setMinimumWidth(200);
    connect(Text, &QLineEdit::returnPressed, this, [this] { emit FindRequested(false); });
    connect(next, &QPushButton::clicked, this, [this] { emit FindRequested(false); });
    connect(previous, &QPushButton::clicked, this, [this] { emit FindRequested(true); });
    connect(close, &QToolButton::clicked, this, [this] {
        hide();
        emit Closed();
    });
    // The bar starts hidden; only Open or the owner shows it.
    hide();
}

void FindBar::Open() {
    show();
    Text->setFocus();
    Text->selectAll();
}

SearchQuery FindBar::Query() const {
    return {Text->text().toStdString(), MatchCase->isChecked(), WholeWords->isChecked()};
}

void FindBar::ShowRunning(bool running) {
    SearchRunning = running;
    // A false running clears the flag but leaves the note as it was; only ShowOutcome rewrites the
    // note at a search's end.
    if (running) NoteText->setText(QStringLiteral("Searching... (Esc stops)"));
}

void FindBar::ShowOutcome(FindOutcome outcome, bool backward) {
    SearchRunning = false;
    switch (outcome) {
        case FindOutcome::Found:
            NoteText->clear();
            break;
        case FindOutcome::FoundAfterWrap:
            // A backward search that wraps has passed the top and goes on from the bottom, so the
            // note names the bottom.
            NoteText->setText(backward ? QStringLiteral("Went on from the bottom")
                                       : QStringLiteral("Went on from the top"));
            break;
        case FindOutcome::NotFound:
            NoteText->setText(QStringLiteral("Not found"));
            break;
        case FindOutcome::Cancelled:
            NoteText->setText(QStringLiteral("Stopped"));
            break;
    }
}

QString FindBar::Note() const { return NoteText->text(); }

void FindBar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Esc during a search only asks for it to stop; the bar stays open so the outcome's note
        // can be seen.
        if (SearchRunning) {
            emit CancelRequested();
        } else {
            hide();
            emit Closed();
        }
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace zw
