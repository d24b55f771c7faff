#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class TfcdmConsultas;
class TfcdmMantenimientos;

namespace dataset {
class MemTable;
}

// The record a form shows, over the data modules: the table of its row, whether a row is there,
// its fields, whether it is being edited. A form's pages read its model and nothing else keeps the
// record's state; the model signals when a record is loaded, when its mode changes and when it
// closes. Each record's model adds its key, its modes and its rights.
class RegistroMostrado : public QObject {
    Q_OBJECT

public:
    RegistroMostrado(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas, QObject* padre = nullptr);

    TfcdmMantenimientos& Mantenimientos() const { return m_mantenimientos; }
    TfcdmConsultas& Consultas() const { return m_consultas; }

    // The table of the record's row in the opening mode.
    virtual dataset::MemTable& TablaRegistro() const = 0;
    // A stored row is there.
    virtual bool Cargado() const = 0;
    // A row the fields are read from: by default a stored one.
    virtual bool ConFila() const { return Cargado(); }
    // A field of the row as text; empty without a row or such a field.
    QString Valor(const QString& campo) const;
    // The row's flag; false without a row or such a field.
    bool Marca(const QString& campo) const;

    // The record's entry or edit is under way.
    bool Editando() const { return m_editando; }
    virtual void setEditando(bool editando) { m_editando = editando; }

    // A general variable of tbConsVarGen; empty without it.
    QString VariableGeneral(const QString& nombre) const;

    // The form loaded a record (or a new one began) and closed it again.
    void AnunciaCargado() { Q_EMIT cargado(); }
    void AnunciaCerrado() { Q_EMIT cerrado(); }

Q_SIGNALS:
    void cargado();
    void modoCambiado();
    void cerrado();

protected:
    // The table open with a current row that is stored, not one being inserted.
    static bool FilaGuardada(const dataset::MemTable& tabla);

    TfcdmMantenimientos& m_mantenimientos;
    TfcdmConsultas& m_consultas;
    bool m_editando = false;
};
