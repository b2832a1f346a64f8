#pragma once

#include "engine/ControlIds.h"
#include "platform/qt/Handles.h"
#include "res/ResourceIds.h"
#include "res/Templates.h"
#include "tests/support/FakeTime.h"
#include "ui/MoxDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// A fresh main window on fake time, driven as a player would drive it.
class CWindowFixture {
public:
    void Open()
    {
        g_clocks = CClockTable();
        m_beeps.clear();
        SetBeepObserver([this](UINT kind) { m_beeps.push_back(kind); });
        m_dialog = std::make_unique<CMoxDlg>(m_time);
        QVERIFY(m_dialog->Create());
        QVERIFY(QTest::qWaitForWindowActive(Window()));
    }

    void Close()
    {
        m_dialog.reset();
        SetBeepObserver({});
    }

    QWidget* Window() const { return WidgetOf(m_dialog->GetSafeHwnd()); }

    template <class T = QWidget>
    T* Control(int id) const
    {
        return Window()->findChild<T*>(QStringLiteral("id%1").arg(id));
    }

    QString Text(int id) const { return QString::fromStdString(m_dialog->GetDlgItem(id)->GetWindowText()); }
    bool Checked(int id) const { return Control<QAbstractButton>(id)->isChecked(); }

    // A click on the real button; a hidden or disabled one takes none.
    void Click(int id) { Control<QAbstractButton>(id)->click(); }

    // A key for the control with the focus, as the keyboard would deliver it.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // The focus on a control; in a field the cursor goes after the text, as a click there puts it.
    void Focus(int id)
    {
        Control(id)->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), Control(id));
        if (auto* field = qobject_cast<QLineEdit*>(Control(id)))
            field->end(false);
    }

    void Tick(int player, std::chrono::milliseconds step)
    {
        m_time.Advance(step);
        m_dialog->SendMessage(WM_TIMER, WPARAM(player), 0);
    }

    // The clocks whose timers are armed, by timer id.
    std::vector<int> ArmedTimers() const
    {
        std::vector<int> ids;
        for (int id = 1; id <= g_maxPlayers; ++id) {
            const auto* timer = Window()->findChild<QTimer*>(QStringLiteral("timer%1").arg(id));
            if (timer && timer->isActive())
                ids.push_back(id);
        }
        return ids;
    }
    // Lets the fake time run to the expiry of the one armed timer, counted from when it
    // was armed, and delivers it; returns the delay it was armed with.
    std::chrono::milliseconds RunArmedTimer()
    {
        const std::vector<int> armed = ArmedTimers();
        if (armed.size() != 1) {
            QTest::qFail("not exactly one timer armed", __FILE__, __LINE__);
            return {};
        }
        const auto* timer = Window()->findChild<QTimer*>(QStringLiteral("timer%1").arg(armed[0]));
        const std::chrono::milliseconds delay(timer->interval());
        Tick(armed[0], delay);
        return delay;
    }

    // The game for another number of players, as a changed count in the Players dialog leaves it.
    void SetPlayers(int count)
    {
        m_dialog->m_playerCount = count;
        m_dialog->m_changed = true;
        m_dialog->ResetGame();
    }

    // Sets up an answer to the next modal box or dialog: `answer` gets it, checks it and closes it.
    static void AnswerModal(std::function<void(QWidget&)> answer)
    {
        QTimer::singleShot(0, [answer] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY2(modal, "no modal window opened");
            answer(*modal);
        });
    }

    // What the message boxes said: the last one's text, caption and icon, and how many showed.
    struct CShownBox {
        QString text;
        QString caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int count = 0;
    };
    // Sets up an answer to the next message box: notes what it said, then `close` closes it.
    static void AnswerNextBox(CShownBox& shown, std::function<void(QMessageBox&)> close)
    {
        AnswerModal([&shown, close](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            QVERIFY2(box, "the modal window is no message box");
            shown.text = box->text();
            shown.caption = box->windowTitle();
            shown.icon = box->icon();
            ++shown.count;
            close(*box);
        });
    }
    // Accepts the next message box and tells what it said.
    static void AcceptNextBox(CShownBox& shown)
    {
        AnswerNextBox(shown, [](QMessageBox& box) { box.accept(); });
    }

    CFakeTime m_time;
    std::unique_ptr<CMoxDlg> m_dialog;
    std::vector<UINT> m_beeps;
};
