// executa_localizacao: the clock check of the modal opening, the modal flag,
// the modeless windows, and what is left on screen after LibExit.
#include "module/Biblioteca.h"
#include "platform/base/datetime.h"
#include "tests/location/registertest.h"
#include "tests/support/modal.h"

#include <QApplication>
#include <QTest>

namespace {

// Counts the list windows that come on screen.
class ListShows : public QObject {
public:
    ListShows() { qApp->installEventFilter(this); }
    ~ListShows() override { qApp->removeEventFilter(this); }
    int count = 0;

private:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<TF_Localizacao_Novo*>(object)) ++count;
        return false;
    }
};

// Closes the modal list window with Sair, noting what it was.
struct SeenList {
    QPointer<QWidget> window;
    bool modal = false;
    bool wasCurrent = false;   // F_Localizacao_Novo named it
};
std::shared_ptr<SeenList> ExpectModalList()
{
    auto seen = std::make_shared<SeenList>();
    modal::Expect([seen](QWidget* window) {
        auto* list = qobject_cast<TF_Localizacao_Novo*>(window);
        ASSERT_NE(list, nullptr) << window->metaObject()->className();
        seen->window = list;
        seen->modal = list->Modal();
        seen->wasCurrent = F_Localizacao_Novo == list;
        list->B_Sair->click();
    });
    return seen;
}

struct ClockCase {
    const char* name;
    QTime local;
    int serverOffsetSeconds;   // the server's clock is the local one shifted by this
    bool shown;
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class ClockCheck : public RegisterTest, public testing::WithParamInterface<ClockCase> {};

// The server says 12:00:00 in every case; three hours either way is still
// within the tolerance, one second more is not.
TEST_P(ClockCheck, ModalOpeningShowsTheListOnlyWhenTheClocksAgree)
{
    const ClockCase& c = GetParam();
    Clock::SetFixed(QDateTime(QDate(2024, 5, 10), c.local));
    Execute(QStringLiteral("UPDATE ZEPRA.SERVIDOR_PARAMETRO SET VALOR = :1 WHERE NOME = 'RELOGIO_DESLOCAMENTO_SEGUNDOS'"),
            {QString::number(c.serverOffsetSeconds)});
    ListShows shows;

    if (c.shown) {
        const auto seen = ExpectModalList();
        executa_localizacao(0, 1);
        EXPECT_TRUE(seen->modal);
        EXPECT_TRUE(seen->wasCurrent);
        EXPECT_FALSE(seen->window) << "freed when its modal display ends";
        EXPECT_EQ(shows.count, 1);
    } else {
        const auto box = modal::ExpectMessageBox(QMessageBox::Ok);
        executa_localizacao(0, 1);
        EXPECT_EQ(box->title, "Aviso");
        EXPECT_EQ(box->text, "Data/hora do servidor é muito diferente do computador local.");
        EXPECT_EQ(box->icon, QMessageBox::Warning);
        EXPECT_EQ(box->buttons, QList<QMessageBox::StandardButton>({QMessageBox::Ok}));
        EXPECT_EQ(shows.count, 0) << "the window is never shown";
    }
    EXPECT_FALSE(F_Localizacao_Novo);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, ClockCheck,
    testing::Values(ClockCase{"LocalThreeHoursAhead", QTime(15, 0, 0), -3 * 3600, true},
                    ClockCase{"LocalThreeHoursBehind", QTime(9, 0, 0), 3 * 3600, true},
                    ClockCase{"LocalOneSecondMoreAhead", QTime(15, 0, 1), -3 * 3600 - 1, false},
                    ClockCase{"LocalOneSecondMoreBehind", QTime(8, 59, 59), 3 * 3600 + 1, false}),
    [](const testing::TestParamInfo<ClockCase>& info) { return info.param.name; });

// Only the low byte of the second argument is the flag; the first means nothing.
TEST_F(RegisterTest, TheModalFlagIsTheLowByteOfTheSecondArgument)
{
    const struct {
        std::intptr_t ignored;
        std::intptr_t flag;
        bool modal;
    } cases[] = {
        {0, 1, true}, {-1, 0x101, true}, {12345, 0x80, true},
        {0, 0, false}, {-1, 0x100, false}, {0x7fffffff, ~std::intptr_t(0xff), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "flag 0x" << c.flag);
        if (c.modal) {
            const auto seen = ExpectModalList();
            executa_localizacao(c.ignored, c.flag);
            EXPECT_TRUE(seen->modal);
            EXPECT_FALSE(seen->window);
        } else {
            executa_localizacao(c.ignored, c.flag);
            QPointer<TF_Localizacao_Novo> list = F_Localizacao_Novo.data();
            ASSERT_TRUE(list);
            EXPECT_TRUE(list->isVisible());
            EXPECT_FALSE(list->Modal());
            delete list;
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Without the flag each call leaves a window of its own on screen; closing
// one only hides it.
TEST_F(RegisterTest, ModelessOpeningsGiveOneWindowEach)
{
    TF_Localizacao_Novo* first = OpenList();
    TF_Localizacao_Novo* second = OpenList();
    ASSERT_NE(first, second);
    EXPECT_EQ(F_Localizacao_Novo, second);
    for (TF_Localizacao_Novo* list : {first, second}) {
        EXPECT_EQ(list->Owner(), Application.data());
        EXPECT_TRUE(list->isVisible());
        EXPECT_TRUE(list->TB_Localizacao->Active());
        ASSERT_TRUE(list->Editor());
        EXPECT_EQ(list->Editor()->DBEdit1->DataSource(), list->DS_Localizacao);
    }
    EXPECT_NE(first->Editor(), second->Editor());

    QPointer<TF_Localizacao_Novo> closed = first;
    first->B_Sair->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->isVisible());
    EXPECT_TRUE(closed->TB_Localizacao->Active());
}

// The clock is read on the modeless path too: when it cannot be read, the
// call fails to the host and no window is left behind.
TEST_F(RegisterTest, AServerClockThatCannotBeReadEndsTheCallWithoutAWindow)
{
    Execute(QStringLiteral("DROP TABLE ZEPRA.SERVIDOR_PARAMETRO"));   // where the server keeps its clock's offset
    ListShows shows;
    EXPECT_THROW(executa_localizacao(0, 0), Exception);
    EXPECT_EQ(shows.count, 0);
    EXPECT_FALSE(F_Localizacao_Novo);
}

// LibExit leaves a modeless list on screen; an error there afterwards must
// not reach anything LibExit freed: the standard error box shows it.
TEST_F(RegisterTest, AfterLibExitAnErrorInAModelessListShowsTheStandardBox)
{
    QStringList hooked;
    Application->OnException = [&hooked](QObject*, const Exception& e) { hooked << e.Message(); };
    QPointer<TF_Localizacao_Novo> list = OpenList();
    LibExit();
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->TB_Localizacao->Active()) << "its connection is gone";

    // Activation reopens the table, which has no database any more.
    const auto box = modal::ExpectMessageBox(QMessageBox::Ok);
    Reactivate(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->shown; }));
    EXPECT_EQ(box->title, "Erro");
    EXPECT_EQ(box->text, "Banco de dados 'Data_Base' não encontrado.");
    EXPECT_EQ(box->icon, QMessageBox::Critical);
    EXPECT_TRUE(hooked.isEmpty());
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
}

}  // namespace
