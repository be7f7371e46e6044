// The dialogs live from the library's load to LibExit.
#include "module/Biblioteca.h"
#include "module/U_Datamodule_Library.h"
#include "tests/search/searchtest.h"

namespace {

using SearchLifecycle = LibraryTest;

// Each dialog must exist, be owned by Application and be hidden. Its destroyed signal records the
// order in which it is freed, and LibExit must free the three dialogs in list order before
// DataModule_Library and leave their pointers null.
TEST_F(SearchLifecycle, CreatedHiddenAtLoadAndFreedFirstAtLibExitInOrder)
{
    const QList<QWidget*> dialogs = {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5};
    QStringList freed;
    for (QWidget* dialog : dialogs) {
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(OwnerOf(dialog), Application.data());
        EXPECT_FALSE(dialog->isVisible());
        // The name is copied when the connection is made, so the recorded name does not depend on
        // the object while it is being destroyed.
        QObject::connect(dialog, &QObject::destroyed, [&freed, name = dialog->objectName()] { freed << name; });
    }
    QObject::connect(DataModule_Library.data(), &QObject::destroyed, [&freed] { freed << "DataModule_Library"; });
    EXPECT_FALSE(F_PesquisaGlobal2->Query->Active());
    EXPECT_EQ(F_PesquisaGlobal->ColunaRetorno, 0);
    EXPECT_FALSE(F_PesquisaGlobal->ExibePesquisa);
    EXPECT_TRUE(F_PesquisaGlobal->RadioButton1->Checked());
    EXPECT_TRUE(F_PesquisaGlobal5->RadioMaiuscula->Checked());
    EXPECT_EQ(F_PesquisaGlobal->Word_Search->Text(), "%");

    LibExit();
    EXPECT_EQ(freed, QStringList({"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "DataModule_Library"}));
    EXPECT_TRUE(!F_PesquisaGlobal && !F_PesquisaGlobal2 && !F_PesquisaGlobal5);
    // A second LibExit on already freed globals must neither crash nor free anything again.
    LibExit();   // the second does nothing
}

}  // namespace
