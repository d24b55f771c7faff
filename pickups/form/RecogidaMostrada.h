#pragma once

#include "data/TableOperations.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/RegistroMostrado.h"
#include "pickups/routines/TablasRecogida.h"

#include <QtCore/QString>

// The data sources of the pickup form, each bound to a table of the opening mode.
enum class FuenteRecogida {
    Recogidas,
    Avisos,
    Ref,
    Estados,
    Cargos,
    Pod,
    Incidencias,
    IncActuaciones,
    Mensajes,
    Intervenciones,
    IntervTipoGestion,
    IntervResoluciones,
    PlanRecogidas,
    Repartidor,
    Seguimiento,
};

// The pickup the form shows: its code, its opening and data modes, the rights the form found, the
// tables of its mode (the plain ones or their Tralvo twins) and the entry's start, to tell whether
// the pickup or its proof changed.
class RecogidaMostrada : public RegistroMostrado {
    Q_OBJECT

public:
    enum class TModoDatosRecogidas { modRecInsercion, modRecEdicion, modRecBorrado };

    RecogidaMostrada(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas, QObject* padre = nullptr);

    // The table a data source is bound to in the opening mode; null for the courier assignments
    // and tracking entries in moaRecTralvo, which have no twin.
    dataset::MemTable* Tabla(FuenteRecogida fuente) const;
    // The pickup's tables of the opening mode.
    const TablasRecogida& Tablas() const { return m_tablas; }
    // The pickup row's table (tbRecogidas, or tbRecTralvo in moaRecTralvo).
    dataset::MemTable& Recogidas() const;
    // The pickup's proof (tbRecPod or its twin).
    dataset::MemTable& Pod() const;
    // The destinations; null in moaRecTralvo, which has none.
    dataset::MemTable* Destinos() const;
    // The tables the pickup's entry edits (row, notices, references and, outside moaRecTralvo, the
    // destinations).
    QList<dataset::MemTable*> TablasEntrada() const;

    dataset::MemTable& TablaRegistro() const override { return Recogidas(); }
    // A stored pickup row is there (a row being inserted is not counted until it is posted).
    bool Cargado() const override;
    // A stored row or one being inserted: what the field readers read.
    bool ConFila() const override;
    // The pickup's code; empty without one.
    QString Clave() const;
    // The terms of the rules: the pickup was scheduled on the web; the row's branch field is the
    // session's (false without a pickup).
    bool Web() const { return Marca(QStringLiteral("B_REC_PROG_WEB")); }
    bool Propia(const QString& campo) const;
    // The Tralvo instance's mode.
    bool Tralvo() const;

    TModoAperturaRecogidas ModoApertura() const { return m_modoApertura; }
    void setModoApertura(TModoAperturaRecogidas modo);
    TModoDatosRecogidas ModoDatos() const { return m_modoDatos; }
    void setModoDatos(TModoDatosRecogidas modo) { m_modoDatos = modo; }
    // A pickup is being inserted or edited (HabilitaEdicion(true)); the entry's start is forgotten
    // when it ends.
    void setEditando(bool editando) override;

    // The rights of the form's permission step: writing (profile right "LE") and deleting
    // (advanced-profile "BorraRecogida").
    bool PermisoEscritura() const { return m_permisoEscritura; }
    bool PermisoBorrar() const { return m_permisoBorrar; }
    void setPermisos(bool escritura, bool borrar);

    // The entry's start: the pickup's tables when editing begins, the proof's when its edit does.
    void CapturaRecogida();
    void CapturaPOD();
    void OlvidaPOD() { m_inicialPOD.olvida(); }
    const ValoresIniciales& InicialRecogida() const { return m_inicialRecogida; }
    const ValoresIniciales& InicialPOD() const { return m_inicialPOD; }

    // The session's restriction of service types (MontaFiltroTiposServicio), built at show time
    // for the service-type lookups; empty for branch users.
    const QString& FiltroTiposServicio() const { return m_filtroTiposServicio; }
    void asignaFiltroTiposServicio();
    // The ids of stored destinations deleted on the form, sent with the save.
    const QList<int>& DestinosBorrados() const { return m_destinosBorrados; }
    void VaciaDestinosBorrados() { m_destinosBorrados.clear(); }
    // Before a destination row is deleted: a stored one (I_ID above 0) is noted.
    void AnotaDestinoBorrado(const dataset::MemTable& destinos);

    // The shipment a return pickup is prefilled from (moaRecDevAsoc).
    const TStructEnvioARec& Envio() const { return m_envio; }
    void setEnvio(const TStructEnvioARec& envio) { m_envio = envio; }

    // The key parameters of a tab's table for the shown pickup: V_COD_REC (V_COD for the tracking
    // entries) and, for the charges, the session's identity.
    void AsignaParametros(dataset::MemTable& tabla) const;

private:
    TModoAperturaRecogidas m_modoApertura = moaRecRecogida;
    TModoDatosRecogidas m_modoDatos = TModoDatosRecogidas::modRecEdicion;
    bool m_permisoEscritura = false;
    bool m_permisoBorrar = false;
    TablasRecogida m_tablas;
    ValoresIniciales m_inicialRecogida;
    ValoresIniciales m_inicialPOD;
    QString m_filtroTiposServicio;
    QList<int> m_destinosBorrados;
    TStructEnvioARec m_envio;
};
