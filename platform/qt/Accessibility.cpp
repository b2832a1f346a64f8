#include "platform/qt/Accessibility.h"

#include "platform/qt/DialogImpl.h"
#include "platform/qt/Widgets.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QGroupBox>
#include <QRegularExpression>

namespace {

class CStaticAccessible : public QAccessibleWidget {
public:
    explicit CStaticAccessible(CStaticWidget* label)
        : QAccessibleWidget(label, label->IsIcon() ? QAccessible::Graphic : QAccessible::StaticText)
    {
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto related = QAccessibleWidget::relations(match);
        const auto* label = static_cast<const CStaticWidget*>(widget());
        QWidget* labelled = label->buddy() ? label->buddy() : label->LabelFor();
        if ((match & QAccessible::Labelled) && labelled) {
            if (QAccessibleInterface* named = QAccessible::queryAccessibleInterface(labelled))
                related.append({named, QAccessible::Labelled});
        }
        return related;
    }

    // A name the program gave wins; otherwise the static is called what it shows.
    QString text(QAccessible::Text kind) const override
    {
        const auto* label = static_cast<const CStaticWidget*>(widget());
        if (kind == QAccessible::Name && label->accessibleName().isEmpty())
            return label->SpokenText();
        return QAccessibleWidget::text(kind);
    }
};

// A hidden control is no part of what the window shows, so it is not in the tree:
// the clocks of players beyond the count stay out of a screen reader's way. A window and a
// group box list what they hold alike.
class CContainerAccessible : public QAccessibleWidget {
public:
    CContainerAccessible(QWidget* container, QAccessible::Role role) : QAccessibleWidget(container, role) {}

    int childCount() const override { return int(ShownChildren().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> shown = ShownChildren();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(ShownChildren().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    // In the template's order, which is the order of Tab: a reader reads the window as
    // the keyboard goes through it. The stacking order, which the children list keeps,
    // is the reverse of it. A group box comes where the first control it holds, or itself,
    // comes.
    QList<QWidget*> ShownChildren() const
    {
        const CDialogImpl* dialog = DialogOf(widget());
        QList<QWidget*> ordered;
        for (QWidget* control : dialog ? dialog->ControlWidgets() : QList<QWidget*>()) {
            QWidget* child = control;
            while (child && child->parentWidget() != widget())
                child = child->parentWidget();
            if (child && !ordered.contains(child))
                ordered << child;
        }
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !ordered.contains(child))
                ordered << child;
        }
        QList<QWidget*> shown;
        for (QWidget* child : ordered) {
            if (!child->isWindow() && !child->isHidden())
                shown << child;
        }
        return shown;
    }
};

// A group of the controls drawn inside a frame, called by its caption.
class CGroupAccessible : public CContainerAccessible {
public:
    explicit CGroupAccessible(QGroupBox* group) : CContainerAccessible(group, QAccessible::Grouping) {}

    QString text(QAccessible::Text kind) const override
    {
        const auto* group = static_cast<const QGroupBox*>(widget());
        if (kind == QAccessible::Name && group->accessibleName().isEmpty())
            return QString(group->title()).replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
        return CContainerAccessible::text(kind);
    }
};

// What the window says of its own accord: an object of no size that a reader hears as a
// notification each time it is shown anew with a text.
class CAnnouncer : public QWidget {
public:
    explicit CAnnouncer(QWidget* window) : QWidget(window)
    {
        setObjectName(QStringLiteral("announcer"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
        show();
    }
    QString Text() const { return m_text; }
    void Say(const QString& text)
    {
        m_text = text;
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

private:
    QString m_text;
};

class CAnnouncerAccessible : public QAccessibleWidget {
public:
    explicit CAnnouncerAccessible(CAnnouncer* announcer) : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? static_cast<const CAnnouncer*>(widget())->Text() : QString();
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* announcer = dynamic_cast<CAnnouncer*>(object))
        return new CAnnouncerAccessible(announcer);
    if (auto* label = dynamic_cast<CStaticWidget*>(object))
        return new CStaticAccessible(label);
    if (auto* window = dynamic_cast<CDialogWidget*>(object))
        return new CContainerAccessible(window, window->IsOwnWindow() ? QAccessible::Window : QAccessible::Dialog);
    if (auto* group = qobject_cast<QGroupBox*>(object))
        return new CGroupAccessible(group);
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(Factory);
}

void TieLabels(const QList<QWidget*>& controls)
{
    const auto placed = [](const QWidget* widget) { return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()); };
    for (qsizetype index = 0; index < controls.size(); ++index) {
        auto* label = dynamic_cast<CStaticWidget*>(controls[index]);
        if (!label || label->IsIcon())
            continue;
        if (index + 1 < controls.size() && qobject_cast<QComboBox*>(controls[index + 1])) {
            label->setBuddy(controls[index + 1]);
            continue;
        }
        // A field is named for itself ("Time (minutes)" beside "Time"), and a reader reads a
        // field's label in place of its name: so the static says what it labels, the
        // field's own name stays what is read.
        const QRect at = placed(label);
        QWidget* beside = nullptr;
        for (QWidget* other : controls) {
            const QRect there = placed(other);
            if (other == label || qobject_cast<QGroupBox*>(other) || there.left() < at.right() || there.top() > at.center().y()
                || there.bottom() < at.center().y())
                continue;
            if (!beside || there.left() < placed(beside).left())
                beside = other;
        }
        if (qobject_cast<QLineEdit*>(beside))
            label->SetLabelFor(beside);
    }
}

void CDialog::Announce(const std::string& text)
{
    QWidget* window = m_impl->Window();
    if (!window || text.empty())
        return;
    // Our widgets carry no meta-object of their own, so the child is told by its type.
    CAnnouncer* announcer = nullptr;
    for (QObject* child : window->children()) {
        if ((announcer = dynamic_cast<CAnnouncer*>(child)))
            break;
    }
    if (!announcer)
        announcer = new CAnnouncer(window);
    announcer->Say(QString::fromStdString(text));
}
