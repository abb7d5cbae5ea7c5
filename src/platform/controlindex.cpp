/*
 * Speeds up name look-ups under chosen root objects with a per-root index, which is built on the
 * first search and fed by later searches. A global table keyed by root holds the indexes, and each
 * entry is dropped when its root is destroyed. findNamedChild uses the index of the nearest
 * indexed ancestor. Names seen twice are marked shared and always go to Qt's recursive search, so
 * answers match findChild.
 */
#include "platform/controlindex.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <memory>

namespace tv {

namespace {

class ControlIndex {
public:
    explicit ControlIndex(const QObject *root) : m_root(root) {}

    QObject *find(const QObject *parent, const QString &name, const QMetaObject &type)
    {
        // Building lazily gathers every control created before the first look-up, not only those
        // present when the root was registered.
        if (!m_built)
            build();
        if (!m_shared.contains(name)) {
            const auto it = m_byName.constFind(name);
            if (it != m_byName.constEnd()) {
                QObject *o = it->data();
                // A stored hit is used only if it is still alive, still bears the name, casts to
                // the type and lies under the parent asked; otherwise the full search decides.
                if (o && o->objectName() == name && type.cast(o) && isUnder(o, parent))
                    return o;
            }
        }
        QObject *found = qt_qFindChild_helper(parent, name, type, Qt::FindChildrenRecursively);
        // A control the search finds is fed back, so the next look-up of that name is a hash hit.
        if (found && !m_shared.contains(name))
            remember(found);
        return found;
    }

private:
    void build()
    {
        m_built = true;
        collect(m_root);
    }

    void collect(const QObject *o)
    {
        for (QObject *child : o->children()) {
            const QString name = child->objectName();
            if (!name.isEmpty()) {
                // Once a name is seen a second time it leaves the index for good; later copies
                // only find it already in m_shared.
                if (m_byName.contains(name) || m_shared.contains(name)) {
                    m_byName.remove(name);
                    m_shared.insert(name);
                } else {
                    m_byName.insert(name, child);
                }
            }
            collect(child);
        }
    }

    // A control the index lacked (added after it was gathered, or renamed).
    void remember(QObject *o)
    {
        if (!isUnder(o, m_root))
            return;
        const auto it = m_byName.constFind(o->objectName());
        if (it != m_byName.constEnd() && !it->isNull() && it->data() != o
            && it->data()->objectName() == o->objectName() && isUnder(it->data(), m_root)) {
            // Two live controls of one name: findChild decides from now on.
            m_byName.remove(o->objectName());
            m_shared.insert(o->objectName());
            return;
        }
        m_byName.insert(o->objectName(), o);
    }

    // o is a descendant of parent.
    static bool isUnder(const QObject *o, const QObject *parent)
    {
        // Starts at o's parent, so an object never counts as under itself, matching findChild,
        // which never returns parent.
        for (const QObject *p = o->parent(); p; p = p->parent())
            if (p == parent)
                return true;
        return false;
    }

    const QObject *m_root;
    bool m_built = false;
    QHash<QString, QPointer<QObject>> m_byName;
    QSet<QString> m_shared;
};

// The indexed roots; the widgets live in the GUI thread only.
QHash<const QObject *, std::shared_ptr<ControlIndex>> &indexes()
{
    static QHash<const QObject *, std::shared_ptr<ControlIndex>> all;
    return all;
}

} // namespace

void indexControlsOf(QObject *root)
{
    if (!root || indexes().contains(root))
        return;
    indexes().insert(root, std::make_shared<ControlIndex>(root));
    // The root is used here only as a key, so the entry can be removed while the root is being
    // destroyed.
    QObject::connect(root, &QObject::destroyed, [root] { indexes().remove(root); });
}

bool hasControlIndex(const QObject *root)
{
    return indexes().contains(root);
}

QObject *findNamedChild(const QObject *parent, const QString &name, const QMetaObject &type)
{
    if (!parent)
        return nullptr;
    const auto &all = indexes();
    if (!all.isEmpty()) {
        // Walks up from parent itself, so the closest indexed root wins when indexed roots are
        // nested.
        for (const QObject *o = parent; o; o = o->parent()) {
            const auto it = all.constFind(o);
            if (it != all.constEnd()) {
                // Held while searching: the search runs no code that could drop it.
                const std::shared_ptr<ControlIndex> index = *it;
                return index->find(parent, name, type);
            }
        }
    }
    return qt_qFindChild_helper(parent, name, type, Qt::FindChildrenRecursively);
}

} // namespace tv
