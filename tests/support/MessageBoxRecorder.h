#pragma once

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <deque>

// Answers every modal message box shown while it lives, noting what each showed. One per test:
// two would compete for the same boxes. Boxes are
// answered with the queued buttons in turn, then with the default answer.
class MessageBoxRecorder {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QMessageBox::StandardButton> buttons;
    };

    explicit MessageBoxRecorder(QMessageBox::StandardButton answer = QMessageBox::Ok) : m_default(answer)
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { answerOpenBox(); });
        m_timer.start(0);
    }

    void queue(QMessageBox::StandardButton answer) { m_queued.push_back(answer); }
    void clear() { m_boxes.clear(); }
    const QList<Box>& boxes() const { return m_boxes; }
    QStringList texts() const
    {
        QStringList out;
        for (const Box& b : m_boxes)
            out.append(b.text);
        return out;
    }

private:
    void answerOpenBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        Box seen{box->windowTitle(), box->text(), box->icon(), {}};
        for (QAbstractButton* b : box->buttons())
            seen.buttons.append(box->standardButton(b));
        m_boxes.append(seen);
        QMessageBox::StandardButton answer = m_default;
        if (!m_queued.empty()) {
            answer = m_queued.front();
            m_queued.pop_front();
        }
        QAbstractButton* button = box->button(answer);
        if (!button)
            button = box->buttons().value(0);
        button->click();
    }

    QTimer m_timer;
    QMessageBox::StandardButton m_default;
    std::deque<QMessageBox::StandardButton> m_queued;
    QList<Box> m_boxes;
};
