#pragma once

#include "framework/forms/AbridorRecogidas.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class TfcdmConsultas;
class TfcdmMantenimientos;

namespace dataset {
class MemTable;
}

// The operation in progress on the shown standing pickup.
enum class OperacionRecFija { Nueva = 0, Edicion = 1, Borrado = 2 };

// The standing pickup the form shows: its code, the opening mode and the table of that mode
// (tbRecFijas or tbTralvoFijos), browsing or editing, the operation and the form's writing right,
// and the two address-derived branches remembered when an edit starts. The form's panels read it
// and nothing else keeps record state; it signals when a row is loaded, when the editing state
// changes and when the row is closed.
class RecFijaMostrada : public QObject {
    Q_OBJECT

public:
    RecFijaMostrada(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas, QObject* padre = nullptr);

    TfcdmMantenimientos& Mantenimientos() const { return m_mantenimientos; }
    TfcdmConsultas& Consultas() const { return m_consultas; }

    TModoAperturaRecFijas ModoApertura() const { return m_modo; }
    void setModoApertura(TModoAperturaRecFijas modo);
    bool Tralvo() const { return m_modo == moaTralvoFijo; }
    // The table of the mode.
    dataset::MemTable& Tabla() const;
    static QString Titulo(TModoAperturaRecFijas modo);
    // The window registry's instance of the mode's form.
    static QString NombreInstancia(TModoAperturaRecFijas modo);

    // A stored row is there (a row being inserted is not counted until posted).
    bool Cargado() const;
    // A stored row or one being inserted.
    bool ConFila() const;
    QString Clave() const;
    QString Valor(const QString& campo) const;
    bool Marca(const QString& campo) const;
    // The row's charge branch is the session's.
    bool CargoPropio() const;

    bool Editando() const { return m_editando; }
    // An edit that begins takes a new save key, kept until it ends: the saves of one entry sent
    // again after a lost reply carry the same key, so the server stores the entry once.
    void setEditando(bool editando);
    const QString& ClaveGrabacion() const { return m_claveGrabacion; }
    OperacionRecFija Operacion() const { return m_operacion; }
    void setOperacion(OperacionRecFija operacion) { m_operacion = operacion; }
    bool PuedeEditar() const { return m_puedeEditar; }
    void setPuedeEditar(bool puede);

    // The table fetched again for the code (one blank for an empty one) and the session's branch.
    void AbreTablaRecFija(const QString& codigo);
    // The parameters of the table set (after closing it): V_COD and V_COD_AGE_USU.
    static void AsignaParamRecFija(const QString& codigo, dataset::MemTable& tabla);

    // The address-derived branches remembered at the start of an edit (GuardaValoresEdicion).
    QString AgenciaDerivadaOrigen() const { return m_derivadaOrigen; }
    QString AgenciaDerivadaDestino() const { return m_derivadaDestino; }
    void GuardaValoresEdicion(const QString& origen, const QString& destino);

    void AnunciaCargado() { Q_EMIT cargado(); }
    void AnunciaCerrado() { Q_EMIT cerrado(); }

Q_SIGNALS:
    void cargado();
    void edicionCambiada();
    void cerrado();

private:
    TfcdmMantenimientos& m_mantenimientos;
    TfcdmConsultas& m_consultas;
    TModoAperturaRecFijas m_modo = moaRecFija;
    OperacionRecFija m_operacion = OperacionRecFija::Edicion;
    bool m_editando = false;
    QString m_claveGrabacion;
    bool m_puedeEditar = false;
    QString m_derivadaOrigen;
    QString m_derivadaDestino;
};
