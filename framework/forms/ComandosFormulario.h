#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QAbstractButton;
class QAction;
class QEvent;
class QWidget;

namespace dataset {
class MemTable;
}

// The commands of a window keyed by the objectName of the button or toolbar action that runs them.
// A command runs only while its button is visible and enabled (the button's own state, not its
// tab's), so a key or another command pressing a button never runs a hidden or disabled command.
// A command that opens a window names its class (abreVentana): while no folder has registered that
// class in the window registry, its button is kept disabled whatever rule enables it, and it never
// runs. Each run goes through TfFormBase::EjecutaComando, which shows a failure.
class ComandosFormulario : public QObject {
    Q_OBJECT

public:
    explicit ComandosFormulario(QObject* parent = nullptr);

    // The button's click or the action's trigger runs the command (through pulsa).
    void registra(QAbstractButton* boton, std::function<void()> comando);
    void registra(QAction* accion, std::function<void()> comando);
    // Another window part's command on a button already registered (a later handler replaces it).
    void reemplaza(const QString& nombre, std::function<void()> comando);
    // The command of that button opens a window of that class (the window registry's): the button
    // is disabled now and whenever it is enabled while the class is not registered. A command
    // that opens it only on one of its roads gives necesaria, which says whether the shown data
    // takes that road: the missing window disables the button only then.
    void abreVentana(const QString& nombre, const QString& ventana, std::function<bool()> necesaria = {});
    // The windows the command opens are all registered (true for a command that opens none).
    bool ventanasRegistradas(const QString& nombre) const;

    // Runs the command of the button of that name when the button is visible and enabled; false
    // when it did not run (no such button, hidden, disabled or without a command).
    bool pulsa(const QString& nombre);
    bool disponible(const QString& nombre) const;
    bool existe(const QString& nombre) const { return m_comandos.contains(nombre); }
    // The names of the buttons that have a command.
    QStringList nombres() const { return m_comandos.keys(); }
    // The button or action of that name; null when none has a command.
    QObject* boton(const QString& nombre) const { return m_comandos.value(nombre).boton; }

    // The common opening of a command on the shown record: the focus moves to foco (so that the
    // editor being typed in stores its value), then whether the table has a current row.
    static bool PreparaComando(QWidget* foco, const dataset::MemTable& tabla);
    // The button's or action's own visible and enabled state.
    static bool visibleYHabilitado(const QObject* boton);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Comando {
        QPointer<QObject> boton;
        std::function<void()> comando;
        QStringList ventanas;
        // Per window, when it is needed; empty: always.
        QList<std::function<bool()>> necesarias;
    };
    // Disables the button when one of its windows is missing.
    void aplicaVentanas(const QString& nombre);
    QHash<QString, Comando> m_comandos;
};
