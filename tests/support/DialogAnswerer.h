#pragma once

#include <QtCore/QTimer>
#include <QtPrintSupport/QPrintDialog>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>

#include <deque>

// Answers the modal file dialogs and message boxes shown while it lives: a file dialog with the
// queued names in turn (an empty name cancels it), a message box with the queued buttons in turn,
// then with No; a print dialog is cancelled. Notes what each box said and each print dialog's title.
class DialogAnswerer {
public:
    DialogAnswerer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { answer(); });
        m_timer.start(0);
    }

    void queueFile(const QString& name) { m_files.push_back(name); }
    void queueButton(QMessageBox::StandardButton button) { m_buttons.push_back(button); }
    const QStringList& boxTexts() const { return m_texts; }
    const QStringList& fileFilters() const { return m_filters; }
    const QStringList& printDialogs() const { return m_printDialogs; }

private:
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            m_filters.append(dialog->nameFilters().join(QLatin1Char('|')));
            const QString name = m_files.empty() ? QString() : m_files.front();
            if (!m_files.empty())
                m_files.pop_front();
            if (name.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(name);
                QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            }
            return;
        }
        if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
            m_printDialogs.append(print->windowTitle());
            print->reject();
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            m_texts.append(box->windowTitle() + QLatin1Char('|') + box->text());
            QMessageBox::StandardButton b = QMessageBox::No;
            if (!m_buttons.empty()) {
                b = m_buttons.front();
                m_buttons.pop_front();
            }
            QAbstractButton* button = box->button(b);
            if (!button)
                button = box->buttons().value(0);
            button->click();
        }
    }

    QTimer m_timer;
    std::deque<QString> m_files;
    std::deque<QMessageBox::StandardButton> m_buttons;
    QStringList m_texts;
    QStringList m_filters;
    QStringList m_printDialogs;
};
