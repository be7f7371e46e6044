#pragma once
#include "errors/U_Erro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "tests/support/libraryfixture.h"

#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// The library loaded and synchronised by a host over a fresh demo server:
// the presenter is the application's exception hook.
class ErrorTest : public LibraryTest {
protected:
    ErrorTest();

    // Fails a reaction of a component the library's application owns, as a
    // click that goes wrong does.
    void FailInReaction(const QString& message);
    // Runs `steps` once the presenter is up.
    void WhenPresenterUp(std::function<void(TF_Erro*)> steps);
    // Runs `steps` once a review window is up.
    void WhenReviewUp(std::function<void(TF_ProcessarContabilizacaoInconsistencia*)> steps);
    // Adds a translation to the server's table of messages.
    void AddTranslation(const QString& pattern, const QString& text);
    int Count(const QString& table);
    // Waits for a released review window to go.
    bool ReviewGone();

    std::unique_ptr<QObject> component;
};
