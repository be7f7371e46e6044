/*
 * Helpers for the search dialog tests: the fixture collects each exception reaching the
 * application hook in errors, WhenUp hands steps to the modal hook to run once the expected dialog
 * is active, and the rest read the statement and grid or drive header and edit box with real input
 * events.
 */
#include "tests/search/searchtest.h"

#include "module/Biblioteca.h"
#include "tests/support/modal.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

SearchTest::SearchTest()
{
    Sync();
    Application->OnException = [this](QObject*, const Exception& e) { errors << e.Message(); };
}

void SearchTest::WhenUp(QWidget* dialog, std::function<void()> steps)
{
    modal::Expect([dialog, steps](QWidget* window) {
        ASSERT_EQ(window, dialog);
        // A failed ASSERT returns only from this lambda, leaving its steps unrun.
        ASSERT_TRUE(QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }));
        steps();
    });
}

QStringList SearchTest::Lines(TQuery* query) { return query->SQL().Lines(); }

QStringList SearchTest::Column(const TCustomDBGrid* grid, int column)
{
    QStringList values;
    const QAbstractItemModel* model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row) values << model->index(row, column).data().toString();
    return values;
}

void SearchTest::ClickTitle(TCustomDBGrid* grid, int column)
{
    QHeaderView* header = grid->horizontalHeader();
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
}

void SearchTest::Type(QWidget* box, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(box);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Characters past ASCII have no key code here, so they are sent as text with Key_unknown.
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(edit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::KeyAction::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
