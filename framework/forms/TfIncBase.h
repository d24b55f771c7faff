#pragma once

#include "framework/forms/TfEdBase.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <functional>
#include <utility>

class CampoCodigo;
class QButtonGroup;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QTimeEdit;

namespace dataset {
class MemTable;
}
namespace widgets {
class ButtonEdit;
class TextEdit;
} // namespace widgets

// What an incident dialog is about: its names, the type whose reasons are offered, the sizes with
// and without them, how its remarks are stored and how its actions name their incident.
struct EntidadIncidencia {
    QString nombreObjeto; // objectName
    QString titulo;
    // The general variable naming the type that offers its reasons, and the reasons' table.
    QString variableMotivos;
    std::function<dataset::MemTable&()> motivos;
    // The open incidents of the record, as its caller opened them.
    std::function<dataset::MemTable&()> sinResolver;
    // The window's height and the edit panel's, with the reasons shown and without them.
    int altoConMotivos = 0;
    int altoPanelConMotivos = 0;
    int altoSinMotivos = 0;
    int altoPanelSinMotivos = 0;
    // The remarks' length the server stores (0: unbounded), and whether they go on one line.
    int maxObs = 0;
    bool obsEnUnaLinea = false;
    // The action's field holding its incident's I_ID.
    QString campoIncidenciaActu;
    // Resolving the open incidents marks read only the actions of each one resolved; otherwise
    // every unread action in the actions table's view.
    bool leidasDeCadaIncidencia = false;
};

// The controls the subclass laid out, handed to the base once.
struct ControlesIncidencia {
    QWidget* panel = nullptr;
    QLabel* lbHora = nullptr;
    QTimeEdit* hora = nullptr;
    QLabel* lbConcertada = nullptr;
    QDateTimeEdit* concertada = nullptr;
    QPlainTextEdit* obs = nullptr;
    QGroupBox* motivos = nullptr;
};

// What the server answered to the recording.
struct RespuestaIncidencia {
    int codError = 0;
    int codErrorRes = 0;
    core::Variant id;
    core::Variant alta;
    bool resuelta = false;
    core::Variant idActu;
    core::Variant codTipoActu;
    core::Variant desTipoActu;
    core::Variant codAgeAct;
    core::Variant cierreAbiertas;
};

// What the incident is sent with.
struct DatosIncidencia {
    QString tipo;
    QString obs;
    core::Variant hora;
    core::DateTime concertada;
};

// The incident dialog of a record: a new incident recorded on the server with its automatic
// action (and, when asked, the record's open incidents resolved), the answer written into the
// caller's incident and action tables without logging; in any other mode it only shows the
// incident. The base holds the type by code or F3 under the session's filter, the time and agreed
// date its type allows, the reasons of one type, the remarks, the rights, the save and what a
// failed save leaves. The editors are not bound to the row: the row is written from the answer
// alone, so a refused, lost or half-done save leaves nothing to send again.
class TfIncBase : public TfEdBase {
    Q_OBJECT

public:
    TfIncBase(EntidadIncidencia entidad, QWidget* parent = nullptr);
    ~TfIncBase() override;

    void setDataSource(dataset::MemTable* tabla);
    void setTablaActu(dataset::MemTable* tabla) { m_actuaciones = tabla; }
    void setResIncAbiertas(bool v) { m_resIncAbiertas = v; }

    bool GrabaRegistro() override;
    // A new incident with its type or remarks typed counts as changed.
    bool HayCambios() override;

protected:
    // The type's code and description, named as given, in the panel; its row goes into the
    // subclass's layout.
    CampoCodigo& CreaTipo(QWidget& panel, const QString& nombreCodigo, const QString& nombreDescripcion);
    // The subclass's controls, once laid out.
    void EnlazaControles(const ControlesIncidencia& controles);

    widgets::ButtonEdit* CodigoTipo() const;
    widgets::TextEdit* DescripcionTipo() const;
    QPlainTextEdit* Observaciones() const { return m_c.obs; }
    bool ResIncAbiertas() const { return m_resIncAbiertas; }

    void FormShow() override;
    void InicializaFormulario(bool habilitaCodigo) override;
    // New and Aceptar with the write right, for other than an administrator only on the session's
    // own record; Aceptar only on a new incident.
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;
    bool CierreAceptado() override { return GrabaRegistro(); }

    // The types the session may choose.
    virtual QString FiltroTiposSesion(bool adminOPlataforma) const = 0;
    // The record's key fields and values: into the new rows and the actions table's parameters.
    virtual QList<std::pair<QString, core::Variant>> ClaveRegistro() const = 0;
    // The record belongs to the session's branch.
    virtual bool RegistroPropio() const = 0;
    // The call; it may throw.
    virtual RespuestaIncidencia EnviaIncidencia(const DatosIncidencia& datos) = 0;
    virtual QString TextoError(int codigo) const = 0;
    virtual QString TextoErrorResolucion(int codigo) const;
    // Before the answer is written: false keeps the dialog open and writes nothing.
    virtual bool TrasRespuesta(const RespuestaIncidencia& respuesta);
    // The call ended without an answer.
    virtual void TrasFalloEnvio() {}
    // What else the type requires.
    virtual void AplicaRequisitosTipo(const QString& tipo);
    // The shown row's values the base does not show (an empty row for a new incident).
    virtual void MuestraFila() {}
    // The incident row's fields of the subclass alone.
    virtual QList<std::pair<QString, core::Variant>> CamposPropios() const { return {}; }

private:
    // The type looked up on leaving its code changed, or chosen in its list.
    void tipoElegido(bool lista);
    // The time and the agreed date the type allows, then the subclass's requirements.
    void aplicaRequisitos(const QString& tipo);
    // The layout with the reasons (shown, enabled or not) or without them.
    void aplicaMotivos(bool conMotivos, bool habilitados);
    void muestraIncidencia();
    DatosIncidencia datos() const;
    // The answer written into the tables without logging; false when the dialog stays open.
    bool aplicaRespuesta(const RespuestaIncidencia& r, const DatosIncidencia& datos);
    void anadeActuacion(const RespuestaIncidencia& r, const DatosIncidencia& datos);

    EntidadIncidencia m_entidad;
    ControlesIncidencia m_c;
    CampoCodigo* m_tipo = nullptr;
    QButtonGroup* m_motivos = nullptr;
    dataset::MemTable* m_actuaciones = nullptr;
    bool m_resIncAbiertas = false;
    QString m_filtroTipos;
    QString m_tipoMotivos;
    // The type whose requirements are applied.
    QString m_tipoAplicado;
    // The reason's caption last written into the remarks.
    QString m_obsMotivo;
};
