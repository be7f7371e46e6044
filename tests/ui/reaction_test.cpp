/*
 * Checks how React routes an exception that escapes a sender's callback. It goes to the owning
 * application's OnException hook when one is installed, and otherwise to a modal critical box;
 * Abort, or no throw at all, produces neither. A parameterised table pairs each raised failure
 * with what the hook should receive and what the box should show. A modal helper is set up before
 * React so that it can record the box. Standalone tests cover a hook that throws, a sender without
 * an application, and CreateForm when a form's OnCreate handler or its constructor throws.
 */
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/reaction.h"
#include "tests/support/modal.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// One dispatch case; name is also used as the generated test name.
struct Failure {
    const char* name;
    std::function<void()> raise;
    bool hookInstalled;
    QString hookSees;      // empty: the hook is not reached
    QString boxShows;      // empty: no error box
};
// Makes gtest print only the case name instead of dumping the struct's raw bytes, including the
// std::function.
void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }

class ReactionDispatch : public testing::TestWithParam<Failure> {};

TEST_P(ReactionDispatch, RoutesEscapedFailures)
{
    const Failure& failure = GetParam();
    TApplication application;
    QObject* sender = new QObject(&application);
    QString hooked;
    QObject* hookedSender = nullptr;
    if (failure.hookInstalled)
        application.OnException = [&](QObject* s, const Exception& e) {
            hookedSender = s;
            hooked = e.Message();
        };
    // Stays null when no box is expected, which skips the box checks below; it must be armed
    // before React because the box is modal.
    std::shared_ptr<modal::SeenBox> box;
    if (!failure.boxShows.isEmpty())
        box = modal::ExpectMessageBox(QMessageBox::Ok);

    React(sender, failure.raise);

    EXPECT_EQ(hooked, failure.hookSees);
    // The sender is checked only when the hook ran, since hookedSender otherwise stays null.
    if (!failure.hookSees.isEmpty()) {
        EXPECT_EQ(hookedSender, sender);
    }
    if (box) {
        EXPECT_TRUE(box->shown);
        EXPECT_EQ(box->title, "Erro");
        EXPECT_EQ(box->text, failure.boxShows);
        EXPECT_EQ(box->format, Qt::PlainText);
        EXPECT_EQ(box->icon, QMessageBox::Critical);
    }
}

// The rows show that the box appends a full stop unless one is already there ("Tabela fechada"
// becomes "Tabela fechada.", "Done." stays), that markup is shown as written, and that
// std::exception messages also reach the hook.
INSTANTIATE_TEST_SUITE_P(
    Failures, ReactionDispatch,
    testing::Values(
        Failure{"HookGetsException", [] { throw Exception("ORA-00001: unique"); }, true, "ORA-00001: unique", ""},
        Failure{"HookGetsStdException", [] { throw std::runtime_error("bad_alloc-ish"); }, true, "bad_alloc-ish", ""},
        Failure{"NoHookShowsStandardBox", [] { throw Exception("Tabela fechada"); }, false, "", "Tabela fechada."},
        Failure{"StandardBoxKeepsFinalStop", [] { throw Exception("Done."); }, false, "", "Done."},
        Failure{"StandardBoxShowsMarkupAsWritten", [] { throw Exception("<b>abc</b><script>x</script>"); }, false, "",
                "<b>abc</b><script>x</script>."},
        Failure{"AbortWithHookIsSilent", [] { Abort(); }, true, "", ""},
        Failure{"AbortWithoutHookIsSilent", [] { Abort(); }, false, "", ""},
        Failure{"NothingThrown", [] {}, true, "", ""}),
    [](const testing::TestParamInfo<Failure>& info) { return info.param.name; });

TEST(ReactionDispatchTest, FailingHookIsShownWithTheOriginalInsteadOfEscaping)
{
    TApplication application;
    application.OnException = [](QObject*, const Exception&) { throw Exception("tradução <i>falhou</i>"); };
    auto box = modal::ExpectMessageBox(QMessageBox::Ok);
    React(&application, [] { throw Exception("<b>original</b>"); });
    // The box shows the original message, a blank line and then the hook's message, followed by a
    // single added full stop, all as plain text.
    EXPECT_EQ(box->text, "<b>original</b>\n\ntradução <i>falhou</i>.");
    EXPECT_EQ(box->format, Qt::PlainText);
}

TEST(ReactionDispatchTest, SenderWithoutApplicationGetsStandardBox)
{
    // Having no parent, it has no application to find, so the standard box is used.
    QObject orphan;
    auto box = modal::ExpectMessageBox(QMessageBox::Ok);
    React(&orphan, [] { throw Exception("sem dono"); });
    EXPECT_EQ(box->text, "sem dono.");
}

// The owner chain crosses from a control to its window and from the window
// to the application that owns it.
class OwnedForm : public TForm {
public:
    explicit OwnedForm(QObject* owner) : TForm(owner), child(new QWidget(this))
    {
        setObjectName("F_Owned");
        // The flag is set before the throw so that tests can tell the handler ran even though it
        // failed.
        OnCreate = [this](QObject*) {
            createRan = true;
            throw Exception("criação falhou");
        };
    }
    QWidget* child;
    bool createRan = false;
};

TEST(ReactionDispatchTest, ControlOfOwnedWindowReachesApplicationHook)
{
    TApplication application;
    QStringList seen;
    application.OnException = [&](QObject*, const Exception& e) { seen << e.Message(); };
    auto* form = CreateForm<OwnedForm>(&application);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->createRan);
    React(form->child, [] { throw Exception("do controle"); });
    // The creation failure arrives first, during CreateForm, and each failure climbs from control
    // to window to application.
    EXPECT_EQ(seen, QStringList({"criação falhou", "do controle"}));
    EXPECT_EQ(ApplicationOf(form->child), &application);
}

TEST(ReactionDispatchTest, FailingCreationStillCreatesWindowWithItsLayout)
{
    TApplication application;
    int hooked = 0;
    application.OnException = [&](QObject* sender, const Exception&) {
        ++hooked;
        EXPECT_EQ(sender->objectName(), "F_Owned");
    };
    auto* form = CreateForm<OwnedForm>(&application);
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(form->FindComponent("F_Owned"), nullptr);   // a window does not own itself
    EXPECT_EQ(form->child->parent(), form);
    // Loading is finished even though OnCreate failed.
    EXPECT_FALSE(form->ComponentState() & csLoading);
    // The name lookup ignores case: "f_owned" finds "F_Owned".
    EXPECT_EQ(FindComponent(&application, "f_owned"), form);
}

class FailingLayout : public TForm {
public:
    explicit FailingLayout(QObject* owner) : TForm(owner) { throw Exception("layout"); }
};

TEST(ReactionDispatchTest, FailingLayoutFailsCreation)
{
    TApplication application;
    // A constructor throw escapes CreateForm instead of reaching a hook, and it leaves no
    // component registered.
    EXPECT_THROW(CreateForm<FailingLayout>(&application), Exception);
    EXPECT_EQ(FindComponent(&application, "anything"), nullptr);
}

}  // namespace
