#pragma once
#include "platform/base/exception.h"

#include <QObject>

// Hands the exception being handled to the sender's application; never throws.
void HandleCurrentException(QObject* sender) noexcept;

// Every event reaction of every window runs through React: an exception that
// escapes the reaction goes to the exception hook of the application that owns
// the sender (found through the owner chain), or, with none, to the standard
// error box. The silent abort is dropped. Nothing ever reaches Qt's event loop.
template <class Reaction>
void React(QObject* sender, Reaction&& reaction) noexcept
{
    try {
        reaction();
    } catch (...) {
        HandleCurrentException(sender);
    }
}
