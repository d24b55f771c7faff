#pragma once

#include "shipments/routines/TfEnvError.h"

#include <QtCore/QList>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

// The error windows shown while it lives: each is noted and closed with Esc's answer.
class EnvErrorRecorder {
public:
    struct Ventana {
        int error = 0;
        TOperacionEnvError operacion = TOperacionEnvError::Ninguna;
        QString texto, nomMenu, captionMenu;
    };

    EnvErrorRecorder()
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            if (auto* w = qobject_cast<TfEnvError*>(QApplication::activeModalWidget()); w && w->isVisible()) {
                vistas.append({w->Error(), w->Operacion(), w->lbError->text(), w->NomMenu(), w->CaptionMenu()});
                w->reject();
            }
        });
        m_timer.start(0);
    }

    QList<Ventana> vistas;

private:
    QTimer m_timer;
};
