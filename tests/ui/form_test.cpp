/*
 * Tests the lifecycle of TForm windows under a TApplication: when OnActivate fires, what ShowModal
 * returns for each way a modal window ends, how Release and caFree defer freeing, and how owners
 * free and look up their windows and components. CountingForm counts its activations and its
 * destruction, keeping the destruction count in a shared counter that a test can read after the
 * form is gone. FreeReleased delivers deferred deletions, so a test can step over the point where
 * a released form is actually freed.
 */
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/messagebox.h"
#include "tests/support/modal.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Records what happens to the form in fields that the tests read.
class CountingForm : public TForm {
public:
    explicit CountingForm(QObject* owner) : TForm(owner)
    {
        SetClientSize(200, 100);
        OnActivate = [this](QObject*) { ++activations; };
        OnDestroy = [this](QObject*) {
            ++*destroyed;
            // Records whether the form can still reach its application during destruction.
            applicationAtDestroy = ApplicationOf(this);
        };
    }
    int activations = 0;
    // Shared so that a test holding a copy can read the count after the form has been deleted.
    std::shared_ptr<int> destroyed = std::make_shared<int>(0);
    TApplication* applicationAtDestroy = nullptr;
};

TForm* AsForm(QWidget* window)
{
    return qobject_cast<TForm*>(window);
}

// Delivers queued deferred deletions at once, so a form freed with a delay is actually destroyed
// here.
void FreeReleased()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(FormActivation, FiresOnShowAndFromOtherWindowsButNotAfterModals)
{
    TApplication application;
    auto* list = CreateForm<CountingForm>(&application);
    list->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    EXPECT_EQ(list->activations, 1);

    // The box is answered with Ok, so MessageDlg returns and focus comes back to the list.
    modal::ExpectMessageBox(QMessageBox::Ok);
    MessageDlg("aviso", TMsgDlgType::mtWarning, mbOK);
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    EXPECT_EQ(list->activations, 1) << "closing a message box is no activation";

    auto* editor = CreateForm<CountingForm>(&application);
    // The editor ends with mrOk as soon as it is shown.
    modal::Expect([](QWidget* w) { AsForm(w)->SetModalResult(mrOk); });
    editor->ShowModal();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    EXPECT_EQ(editor->activations, 1);
    EXPECT_EQ(list->activations, 1) << "returning from a modal window is no activation";

    auto* other = CreateForm<CountingForm>(&application);
    other->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other));
    list->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    EXPECT_EQ(list->activations, 2) << "coming from another non-modal window";

    list->Hide();
    list->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    EXPECT_EQ(list->activations, 3) << "shown again";

    modal::Expect([](QWidget* w) { AsForm(w)->SetModalResult(mrOk); });
    editor->ShowModal();
    // A second modal showing of the same form counts again.
    EXPECT_EQ(editor->activations, 2) << "every modal showing activates once";
}

struct ModalCase {
    const char* name;
    std::function<void(TForm*)> answer;
    int result;
};
// Gives GoogleTest the case's name to print in place of raw bytes.
void PrintTo(const ModalCase& c, std::ostream* os) { *os << c.name; }

class ModalResults : public testing::TestWithParam<ModalCase> {};

TEST_P(ModalResults, ShowModalReturnsHowItEnded)
{
    TApplication application;
    auto* form = CreateForm<CountingForm>(&application);
    int closes = 0;
    // Every ending below fires OnClose exactly once, with the default action of hiding.
    form->OnClose = [&](QObject*, TCloseAction& action) {
        ++closes;
        EXPECT_EQ(action, TCloseAction::caHide);
    };
    modal::Expect([answer = GetParam().answer](QWidget* w) { answer(AsForm(w)); });
    EXPECT_EQ(form->ShowModal(), GetParam().result);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->Modal());
    EXPECT_EQ(closes, 1);
}

// The last argument names each instantiated test after its case.
INSTANTIATE_TEST_SUITE_P(
    Endings, ModalResults,
    testing::Values(ModalCase{"ModalResultOk", [](TForm* f) { f->SetModalResult(mrOk); }, mrOk},
                    ModalCase{"ModalResultYes", [](TForm* f) { f->SetModalResult(mrYes); }, mrYes},
                    ModalCase{"Close", [](TForm* f) { f->Close(); }, mrCancel},
                    ModalCase{"CloseBox", [](TForm* f) { f->close(); }, mrCancel},
                    ModalCase{"Terminate", [](TForm* f) { ApplicationOf(f)->Terminate(); }, mrCancel}),
    [](const testing::TestParamInfo<ModalCase>& info) { return info.param.name; });

TEST(ModalForm, CloseRefusedKeepsWindowUp)
{
    TApplication application;
    auto* form = CreateForm<CountingForm>(&application);
    bool refuse = true;
    // Refuses only the first close; any later one goes through.
    form->OnClose = [&](QObject*, TCloseAction& action) {
        if (refuse)
            action = TCloseAction::caNone;
        refuse = false;
    };
    modal::Expect([](QWidget* w) {
        AsForm(w)->Close();
        // Twenty milliseconds later the refused window must still be up; mrOk then ends it.
        QTimer::singleShot(20, w, [w] {
            EXPECT_TRUE(w->isVisible());
            AsForm(w)->SetModalResult(mrOk);
        });
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
}

TEST(ModalForm, TerminatedApplicationEndsModalWindowsAtOnce)
{
    TApplication application;
    QSignalSpy spy(&application, &TApplication::terminateRequested);
    // Terminate emits terminateRequested once, and a modal form shown afterwards returns mrCancel
    // without waiting.
    application.Terminate();
    EXPECT_EQ(spy.count(), 1);
    auto* form = CreateForm<CountingForm>(&application);
    EXPECT_EQ(form->ShowModal(), mrCancel);
}

TEST(ModalForm, VisibleWindowCannotBeShownModally)
{
    TApplication application;
    auto* form = CreateForm<CountingForm>(&application);
    form->Show();
    // ShowModal throws on a window that is already visible.
    EXPECT_THROW(form->ShowModal(), Exception);
}

TEST(FormRelease, FreedOnceQueuedMessagesAreProcessed)
{
    TApplication application;
    QPointer<CountingForm> form = CreateForm<CountingForm>(&application);
    form->setObjectName("F_Released");
    auto destroyed = form->destroyed;
    // Release only queues the form for deletion; it lives on until deferred deletions are
    // delivered.
    form->Release();
    EXPECT_FALSE(form.isNull()) << "not during the reaction that releases it";
    EXPECT_EQ(*destroyed, 0);
    FreeReleased();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(*destroyed, 1);
    EXPECT_EQ(FindComponent(&application, "F_Released"), nullptr);
}

TEST(FormRelease, FreeActionOfModalWindowWaitsForShowModalToReturn)
{
    TApplication application;
    QPointer<CountingForm> form = CreateForm<CountingForm>(&application);
    // caFree frees the form only after ShowModal has returned, and even then only once deferred
    // deletions are delivered.
    form->OnClose = [](QObject*, TCloseAction& action) { action = TCloseAction::caFree; };
    modal::Expect([](QWidget* w) { AsForm(w)->Close(); });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    ASSERT_FALSE(form.isNull());
    FreeReleased();
    EXPECT_TRUE(form.isNull());
}

TEST(FormOwnership, OwnerFreesItsWindowsWhileStillWhole)
{
    auto application = std::make_unique<TApplication>();
    QPointer<CountingForm> first = CreateForm<CountingForm>(application.get());
    QPointer<CountingForm> owned = CreateForm<CountingForm>(first.data());
    auto destroyedFirst = first->destroyed;
    auto destroyedOwned = owned->destroyed;
    TApplication* seenByFirst = nullptr;
    // Replacing OnDestroy drops the counting handler, so first's own counter is never checked.
    first->OnDestroy = [&](QObject* sender) { seenByFirst = ApplicationOf(sender); };

    application.reset();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(owned.isNull());
    EXPECT_NE(seenByFirst, nullptr) << "the destruction step still finds its application";
    EXPECT_EQ(*destroyedOwned, 1);
    (void)destroyedFirst;
}

TEST(FormOwnership, FreedWindowLeavesItsOwner)
{
    TApplication application;
    QPointer<CountingForm> form = CreateForm<CountingForm>(&application);
    form->setObjectName("F_Gone");
    // Deleting the form directly must also remove it from its owner's lookup and from the global
    // window lookup.
    delete form.data();
    EXPECT_EQ(FindComponent(&application, "F_Gone"), nullptr);
    EXPECT_EQ(FindGlobalForm("F_Gone"), nullptr);
}

TEST(ComponentLookup, FindsOwnedComponentsAndWindowsByNameInAnyCase)
{
    TApplication application;
    auto* form = CreateForm<CountingForm>(&application);
    form->setObjectName("F_Lista");
    auto* panel = new QWidget(form);
    panel->setObjectName("Panel_ToolBar");
    auto* nested = new QWidget(panel);
    nested->setObjectName("B_Sair");
    auto* dataset = new QObject(form);
    dataset->setObjectName("TB_Localizacao");

    // Names match regardless of case, and a form finds controls nested inside its panels.
    EXPECT_EQ(form->FindComponent("b_sair"), nested);
    EXPECT_EQ(form->FindComponent("TB_LOCALIZACAO"), dataset);
    EXPECT_EQ(form->FindComponent("Nada"), nullptr);
    EXPECT_EQ(FindComponent(&application, "f_lista"), form);
    // The application finds windows it owns, but not the controls owned by those windows.
    EXPECT_EQ(FindComponent(&application, "B_Sair"), nullptr) << "a window's controls are the window's";
    EXPECT_EQ(FindGlobalForm("F_LISTA"), form);

    QPointer<QObject> reference = dataset;
    // A deleted component no longer turns up in the lookup.
    delete dataset;
    EXPECT_TRUE(reference.isNull());
    EXPECT_EQ(form->FindComponent("TB_Localizacao"), nullptr);
}

}  // namespace
