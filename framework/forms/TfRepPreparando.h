#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QLabel;

// The small borderless "Preparando informe" window shown while a report is prepared: while it
// lives every other window of the application is disabled; on closing they are enabled again and
// the window that was active gets the focus back.
class TfRepPreparando : public QWidget {
    Q_OBJECT

public:
    explicit TfRepPreparando(QWidget* parent = nullptr);
    ~TfRepPreparando() override;

    QLabel* lblPreparando = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    QPointer<QWidget> m_activo;
    QList<QPointer<QWidget>> m_deshabilitadas;
};
