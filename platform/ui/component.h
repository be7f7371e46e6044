#pragma once
#include <QObject>
#include <QString>

// Components are QObjects: the name is the objectName, the owner frees what it
// owns, and references that must clear when a component is freed are QPointers.
//
// A window's owner is not its Qt parent (a window has none); every other
// component's owner is its Qt parent.

// The owner of a component: a window's owner, otherwise the Qt parent.
QObject* OwnerOf(const QObject* component);

// The component named `name` that `owner` owns, at any depth of its Qt
// children, or one of the windows it owns; null when there is none.
QObject* FindComponent(const QObject* owner, const QString& name);

template <class T>
T* FindComponent(const QObject* owner, const QString& name)
{
    return qobject_cast<T*>(FindComponent(owner, name));
}

// Makes `owner` free `component` when the owner is freed. Used for windows,
// which cannot be Qt children of a non-window owner.
void SetWindowOwner(QObject* component, QObject* owner);

// Frees the windows `owner` owns now, while the owner is still whole.
void FreeOwnedWindows(QObject* owner);
