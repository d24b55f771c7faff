#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>

class FormStatusBar;

namespace dataset {
class MemTable;
}

// The main window's status-bar panels of a session, in this order: who is logged in, the working
// branch and, for a branch user who may change branch, the change of branch. Each is made once,
// when its condition holds, with its text, its picture and its click.
class PanelesEstado {
public:
    explicit PanelesEstado(FormStatusBar& barra);

    // CreaPanelesEstado. The branch panel names the current row of the agencies lookup when that
    // row is the session's branch.
    void Crea(const dataset::MemTable& agencias, std::function<void()> cambiaAgencia);

    // The panels' indexes in the status bar; -1 for one not made.
    int Sesion() const { return m_sesion; }
    int Agencia() const { return m_agencia; }
    int CambioAgencia() const { return m_cambioAgencia; }
    void setTextoAgencia(const QString& texto);

    // "[code] name" of the user, customer or department logged in.
    static QString TextoSesion();
    // A branch user with multi-delegation whose own user type is "1", "2" or "3".
    static bool PermiteCambioAgencia();

private:
    int crea(int ancho, const QString& texto, int imagen);

    FormStatusBar& m_barra;
    int m_sesion = -1;
    int m_agencia = -1;
    // The designed width of each panel added.
    QHash<int, int> m_anchos;
    int m_cambioAgencia = -1;
    std::function<void()> m_alCambiarAgencia;
};
