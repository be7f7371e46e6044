#pragma once
// Drives modal windows, message boxes and pop-up menus in headless tests.
//
// Queue what to do with the next modal window before the step that shows it:
//
//     auto box = ExpectMessageBox(QMessageBox::Yes);
//     grid->B_Exclui->click();                  // shows the box; answered with Yes
//     EXPECT_EQ(box->text, "Deseja excluir o registro?");
//
// The driver watches through the event loop (a timer, no sleeps). Each
// expectation is run, once its window is up, on the next loop turn. A modal
// window that comes up with nothing expected, or stays up after its action,
// fails the test and is closed, so no test hangs. Expectations still unused
// at the end of a test fail it.
#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace modal {

// Runs `action` with the next modal window (or pop-up menu) that comes up.
void Expect(std::function<void(QWidget* window)> action);

// What a message box showed.
struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
};

// Answers the next modal window, which must be a message box, with `button`.
std::shared_ptr<SeenBox> ExpectMessageBox(QMessageBox::StandardButton button);

// Presses one of a message box's buttons.
void PressButton(QWidget* box, QMessageBox::StandardButton button);

// Expectations not yet used.
int Pending();

// How long a modal window may stay up unanswered before the test fails (ms).
void SetTimeout(int milliseconds);

}  // namespace modal
