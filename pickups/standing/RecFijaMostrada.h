#pragma once

#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/RegistroMostrado.h"

#include <QtCore/QString>

// The operation in progress on the shown standing pickup.
enum class OperacionRecFija { Nueva = 0, Edicion = 1, Borrado = 2 };

// The standing pickup the form shows: its code, the opening mode and the table of that mode
// (tbRecFijas or tbTralvoFijos), browsing or editing, the operation and the form's writing right,
// and the two address-derived branches remembered when an edit starts. Besides a shown record's
// signals it signals when the editing state changes.
class RecFijaMostrada : public RegistroMostrado {
    Q_OBJECT

public:
    RecFijaMostrada(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas, QObject* padre = nullptr);

    TModoAperturaRecFijas ModoApertura() const { return m_modo; }
    void setModoApertura(TModoAperturaRecFijas modo);
    bool Tralvo() const { return m_modo == moaTralvoFijo; }
    // The table of the mode.
    dataset::MemTable& Tabla() const;
    dataset::MemTable& TablaRegistro() const override { return Tabla(); }
    static QString Titulo(TModoAperturaRecFijas modo);
    // The window registry's instance of the mode's form.
    static QString NombreInstancia(TModoAperturaRecFijas modo);

    // A stored row is there (a row being inserted is not counted until posted).
    bool Cargado() const override;
    // A stored row or one being inserted.
    bool ConFila() const override;
    QString Clave() const;
    // The row's charge branch is the session's.
    bool CargoPropio() const;

    // An edit that begins takes a new save key, kept until it ends: the saves of one entry sent
    // again after a lost reply carry the same key, so the server stores the entry once.
    void setEditando(bool editando) override;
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

Q_SIGNALS:
    void edicionCambiada();

private:
    TModoAperturaRecFijas m_modo = moaRecFija;
    OperacionRecFija m_operacion = OperacionRecFija::Edicion;
    QString m_claveGrabacion;
    bool m_puedeEditar = false;
    QString m_derivadaOrigen;
    QString m_derivadaDestino;
};
