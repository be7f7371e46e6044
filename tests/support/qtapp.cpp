// One QApplication for every test of an executable linked with gtest_main:
// created before the first test, headless unless told otherwise, and kept
// away from the machine's print server: a test prints only on a PDF printer
// or on a queue it starts itself.
#include <QApplication>
#include <gtest/gtest.h>

namespace {

class QtApplication : public testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance())
            return;
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
        qputenv("CUPS_SERVER", "/dev/null/no-print-server");
        static int argc = 1;
        static char name[] = "zepra-tests";
        static char* argv[] = {name, nullptr};
        application_ = new QApplication(argc, argv);
    }
    void TearDown() override
    {
        delete application_;
        application_ = nullptr;
    }

private:
    QApplication* application_ = nullptr;
};

const auto* const environment = testing::AddGlobalTestEnvironment(new QtApplication);

}  // namespace
