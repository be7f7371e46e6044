/*
 * Lets a window have an owner that is not its Qt parent. SetWindowOwner creates a link object as a
 * Qt child of the owner and stores that link in a dynamic property on the window. Deleting the
 * owner deletes the link, and the link's destructor deletes the window. If the window is deleted
 * first, the link detaches itself and goes too. OwnerOf and FindComponent see through these links,
 * and FreeOwnedWindows deletes the links early.
 */
#include "platform/ui/component.h"

#include <QPointer>
#include <QVariant>

namespace {

// Child of the owner that frees the owned window with it.
class OwnershipLink : public QObject {
public:
    OwnershipLink(QObject* owner, QObject* owned) : QObject(owner), owned_(owned)
    {
        // A window freed first must not leave behind a link that would delete it a second time.
        // deleteLater keeps the link from being deleted inside the signal it is handling.
        connect(owned, &QObject::destroyed, this, [this] { Drop(); deleteLater(); });
    }
    ~OwnershipLink() override
    {
        if (QObject* owned = owned_.data()) {
            // Disconnecting before the delete keeps the window's destroyed signal from reaching
            // this link while it is being torn down.
            Drop();
            delete owned;
        }
    }
    QObject* Owned() const { return owned_.data(); }
    void Drop()
    {
        if (owned_)
            disconnect(owned_.data(), nullptr, this, nullptr);
        owned_ = nullptr;
    }

private:
    QPointer<QObject> owned_;
};

const char* const kLinkProperty = "_ownership_link";

OwnershipLink* LinkOf(const QObject* component)
{
    return static_cast<OwnershipLink*>(component->property(kLinkProperty).value<QObject*>());
}

}  // namespace

QObject* OwnerOf(const QObject* component)
{
    if (!component)
        return nullptr;
    // Once the property is set, the link decides the owner, even when it holds null, which means
    // the window has no owner.
    if (component->property(kLinkProperty).isValid()) {
        OwnershipLink* link = LinkOf(component);
        return link ? link->parent() : nullptr;
    }
    return component->parent();
}

QObject* FindComponent(const QObject* owner, const QString& name)
{
    if (!owner || name.isEmpty())
        return nullptr;
    auto named = [&](const QObject* o) { return o && o->objectName().compare(name, Qt::CaseInsensitive) == 0; };
    for (QObject* child : owner->children()) {
        QObject* candidate = child;
        // A link stands in for its window here, so the window is matched by its own name without
        // being searched inside.
        if (auto* link = dynamic_cast<OwnershipLink*>(child))
            candidate = link->Owned();
        if (named(candidate))
            return candidate;
    }
    // Owned windows are searched by their own name only, as above.
    for (QObject* child : owner->children()) {
        // Links are skipped in the deep pass, so the search never descends into an owned window's
        // children.
        if (dynamic_cast<OwnershipLink*>(child))
            continue;
        if (QObject* found = FindComponent(child, name))
            return found;
    }
    return nullptr;
}

void SetWindowOwner(QObject* component, QObject* owner)
{
    // Re-owning first drops the old link, which then no longer deletes the window.
    if (OwnershipLink* old = LinkOf(component)) {
        old->Drop();
        delete old;
    }
    QObject* link = owner ? new OwnershipLink(owner, component) : nullptr;
    // The property is set even for a null owner, so that OwnerOf reports no owner instead of
    // falling back to the Qt parent.
    component->setProperty(kLinkProperty, QVariant::fromValue(link));
}

void FreeOwnedWindows(QObject* owner)
{
    // A window may free a sibling while it goes, so hold the links weakly.
    QList<QPointer<QObject>> links;
    for (QObject* child : owner->children())
        if (dynamic_cast<OwnershipLink*>(child))
            links.append(child);
    for (const QPointer<QObject>& link : links)
        delete link.data();
}
