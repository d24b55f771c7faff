/*
 * Page where a courier is assigned to shipments, by scanning a label or from a row of the list.
 * Both ways first untick the options that lack their data, then assign through AsignaRepartidor,
 * which updates the assignable list in memory, and finally go on to the remaining parcels if
 * readings are on. The dialog for those parcels can hand back another label, which is processed as
 * a new scan. Each way ends with the label edit empty and focused, ready for the next read.
 */
#include "distribution/assignment/PaginaAsignacionRep.h"

#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "distribution/assignment/EnvioLeidoAsignacion.h"
#include "distribution/assignment/FilaAsignacion.h"
#include "distribution/assignment/ModeloInfAsigRep.h"
#include "shipments/routines/TfEnvTrazBulSinLec.h"
#include "base/appGlobales.h"
#include "base/appSonidos.h"
#include "base/gorbFormatos.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/CampoLectura.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/routines/ErroresEnvio.h"
#include "shipments/routines/RutasEnvio.h"
#include "shipments/routines/TfEnvError.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace distribucion {

using dataset::MemTable;

PaginaAsignacionRep::PaginaAsignacionRep(ContextoPagina<ModeloInfAsigRep> contexto, QWidget* padre)
    : PaginaFiltroAsigRep(u"tsAsignacion"_s, u"Asignación"_s, contexto, padre)
{
    auto* columna = new QVBoxLayout(this);
    auto* filaEnvio = new QHBoxLayout;
    auto* lbEnvio = new QLabel(u"Envío"_s, this);
    lbEnvio->setObjectName(u"lbEnvio"_s);
    meEnvio = new widgets::TextEdit(this);
    meEnvio->setObjectName(u"meEnvio"_s);
    QFont grande = meEnvio->font();
    // Integer arithmetic: 9 points become 13.
    grande.setPointSize(grande.pointSize() * 3 / 2);
    grande.setBold(true);
    meEnvio->setFont(grande);
    lbEnvio->setBuddy(meEnvio);
    filaEnvio->addWidget(lbEnvio);
    filaEnvio->addWidget(meEnvio, 1);
    columna->addLayout(filaEnvio);

    auto* condiciones = new QGroupBox(u" Condiciones "_s, this);
    condiciones->setObjectName(u"gbCondiciones"_s);
    auto* rejilla = new QGridLayout(condiciones);
    chbLecturas = new QCheckBox(u"Realizar lecturas de trazabilidad"_s, condiciones);
    chbLecturas->setObjectName(u"chbLecturas"_s);
    rejilla->addWidget(chbLecturas, 0, 0, 1, 2);
    // The table is given as a function, so fcdmConsultas is consulted when the field needs it and
    // not while the page is built.
    m_punto = new CampoCodigo(
        m_contexto.ventana, *condiciones, u"beCodPuntoLect"_s, u"edDesPuntoLect"_s, u"Buscar pto. de lectura"_s,
        []() -> MemTable& { return fcdmConsultas->tbConsPuntoLect; }, u"TfManConsPuntoLect"_s, &PaginaAsignacionRep::FiltroPuntosLectura);
    beCodPuntoLect = m_punto->codigo();
    edDesPuntoLect = m_punto->descripcion();
    rejilla->addWidget(new QLabel(u"Punto de lect."_s, condiciones), 1, 0);
    rejilla->addLayout(m_punto->fila(), 1, 1);
    chbMostrarErrores = new QCheckBox(u"Mostrar mensajes de error"_s, condiciones);
    chbMostrarErrores->setObjectName(u"chbMostrarErrores"_s);
    rejilla->addWidget(chbMostrarErrores, 2, 0, 1, 2);
    m_repartidor = new CampoCodigo(
        m_contexto.ventana, *condiciones, u"beCodRep"_s, u"edNomRep"_s, u"Buscar repartidor"_s,
        []() -> MemTable& {
            // Opened on first use and then left open, so later searches reuse the rows already
            // loaded.
            MemTable& t = fcdmMantenimientos->tbRepartidores;
            if (!t.isActive())
                t.open();
            return t;
        },
        u"TfManConsRepartidores"_s, [] { return u" B_ACTIVO = True "_s; });
    m_repartidor->setCampoDescripcion(u"V_NOM"_s);
    m_repartidor->setMenuLista(u"bbtnRepartidores"_s, u"Repartidores"_s);
    beCodRep = m_repartidor->codigo();
    beCodRep->setMaxLength(5);
    edNomRep = m_repartidor->descripcion();
    rejilla->addWidget(new QLabel(u"Repartidor"_s, condiciones), 3, 0);
    rejilla->addLayout(m_repartidor->fila(), 3, 1);
    chbCambiarFecha = new QCheckBox(u"Cambiar fecha de entrega"_s, condiciones);
    chbCambiarFecha->setObjectName(u"chbCambiarFecha"_s);
    deFecEntr = new widgets::DateEdit(condiciones);
    deFecEntr->setObjectName(u"deFecEntr"_s);
    rejilla->addWidget(chbCambiarFecha, 4, 0);
    rejilla->addWidget(deFecEntr, 4, 1);
    rejilla->setColumnStretch(1, 1);
    columna->addWidget(condiciones);
    columna->addStretch(1);

    auto* campo = new CampoLectura(m_contexto.ventana, *meEnvio, u"[0-9,a-z,A-Z]{0, 28}"_s);
    // The read plays, shows, empties and refocuses by itself; a failure of the server is the
    // field's (emptied and refocused).
    campo->setSonidos(false);
    campo->setLectura([this]() -> std::optional<int> {
        AsignaEnvioLeido();
        return std::nullopt;
    });
    connect(chbLecturas, &QCheckBox::toggled, this, [this] { reglas(); });
    connect(chbCambiarFecha, &QCheckBox::toggled, this, [this] { reglas(); });
    // toggled fires only on a change, so the initial enabled state has to be set here.
    reglas();
}

// Offers the active points of the session's branch that have no customer, leaving out types A and
// C. User types other than 2 and 3 also lose the points marked B_SOLO_ADMIN. The codes are quoted
// because the filter is plain text.
QString PaginaAsignacionRep::FiltroPuntosLectura()
{
    QString filtro = u"V_COD_AGE = "_s + querytext::quoted(SesionActiva.CodAgencia)
                     + u" and B_ACTIVO = True and (V_COD_CLI is null or V_COD_CLI = "_s + querytext::quoted(QString())
                     + u") and V_TIPO <> "_s + querytext::quoted(u"A"_s) + u" and V_TIPO <> "_s + querytext::quoted(u"C"_s);
    if (SesionActiva.TipoUsuario != u"2" && SesionActiva.TipoUsuario != u"3")
        filtro += u" and B_SOLO_ADMIN = False"_s;
    return filtro;
}

// The only place that ties the two boxes to their fields; unticking a box in code passes through
// here too.
void PaginaAsignacionRep::reglas()
{
    m_punto->setHabilitado(chbLecturas->isChecked());
    deFecEntr->setEnabled(chbCambiarFecha->isChecked());
}

// Nothing on this page narrows the lists; its controls only shape the assignment.
void PaginaAsignacionRep::Lee(FiltroInfAsigRep&) const {}

// The date itself is not kept, only its box. A box restored as ticked with no date entered is
// unticked by CompruebaCondiciones at the next assignment.
QList<std::pair<QObject*, QString>> PaginaAsignacionRep::PropiedadesPerfil() const
{
    return {{beCodPuntoLect, u"text"_s}, {edDesPuntoLect, u"text"_s}, {beCodRep, u"text"_s},        {edNomRep, u"text"_s},
            {chbLecturas, u"checked"_s}, {chbMostrarErrores, u"checked"_s}, {chbCambiarFecha, u"checked"_s}};
}

// Hiding the date box does not untick it, which is why FechaNueva tests for visibility as well.
void PaginaAsignacionRep::AplicaPermisos(bool escritura, bool cambioFecha)
{
    meEnvio->setEnabled(escritura);
    chbCambiarFecha->setVisible(cambioFecha);
    deFecEntr->setVisible(cambioFecha);
}

// An option ticked without its data is switched off instead of stopping the scan: the assignment
// goes ahead without readings or without a new date. It must run before PuntoLectura and
// FechaNueva are read.
void PaginaAsignacionRep::CompruebaCondiciones()
{
    if (chbLecturas->isChecked() && beCodPuntoLect->text().trimmed().isEmpty())
        chbLecturas->setChecked(false);
    if (chbCambiarFecha->isChecked() && !deFecEntr->date())
        chbCambiarFecha->setChecked(false);
}

// An empty text means no reading, even if a point's code is still written in the disabled field.
QString PaginaAsignacionRep::PuntoLectura() const
{
    return chbLecturas->isChecked() ? beCodPuntoLect->text() : QString();
}

// Empty unless the box is ticked, visible and has a date. The visibility test keeps a ticked box
// restored from the profile from changing dates for a user without that right.
QString PaginaAsignacionRep::FechaNueva() const
{
    if (!chbCambiarFecha->isChecked() || chbCambiarFecha->isHidden() || !deFecEntr->date())
        return {};
    return shortDateTimeText(*deFecEntr->date());
}

// The sound is played in any case; the box governs only the window.
void PaginaAsignacionRep::muestraError(const QString& texto) const
{
    ReproduceSonidoError();
    if (chbMostrarErrores->isChecked())
        MuestraEnvErrorTexto(texto, m_contexto.ventana.NomMenu(), m_contexto.ventana.CaptionMenu());
}

// The label edit is cleared and refocused on success and on error alike. LeeBultosRestantes may
// call this method again for a label read in its dialog, so the edit can be cleared more than
// once, which does no harm.
void PaginaAsignacionRep::AsignaEnvioLeido()
{
    CompruebaCondiciones();
    EnvioLeidoAsignacion envio;
    const QString error = BuscaEnvioLeido(meEnvio->text(), envio);
    if (!error.isEmpty()) {
        muestraError(error);
    } else {
        // Taken once, so the assignment and the search for remaining parcels use the same reading
        // point.
        const QString punto = PuntoLectura();
        AsignaRepartidor(envio.ageCargo, envio.ageOri, envio.albaran, envio.bulto, true, FechaNueva(), punto, beCodRep->text());
        if (chbLecturas->isChecked() && envio.bultos > 1)
            LeeBultosRestantes(envio.ageCargo, envio.ageOri, envio.albaran, envio.cpDes, punto, envio.bultos);
    }
    meEnvio->clear();
    meEnvio->setFocus(Qt::OtherFocusReason);
}

// Returns true only when OpcionError is 0. The list row is updated before any message or sound, so
// the grid already shows the result while a window is open. An empty fecEntr leaves the delivery
// date as it was.
bool PaginaAsignacionRep::AsignaRepartidor(const QString& ageCargo, const QString& ageOri, const QString& albaran, const QString& bulto,
                                           bool manual, const QString& fecEntr, const QString& punto, const QString& codRep)
{
    const TResultadoAsignacion r = AsignaRepartidorEnvio(ageCargo, ageOri, albaran, bulto, codRep, manual, punto, QString(), fecEntr);
    // Only an accepted assignment changes the row: a refused state or reading is no assignment.
    MemTable& asignable = m_contexto.modelo.Asignable();
    if (r.OpcionError == 0 && asignable.isActive()) {
        // The date arrives as text for the server call and is read back for the row; if it can't
        // be read, the row keeps its present date.
        std::optional<QDate> fecha;
        if (!fecEntr.isEmpty())
            if (const std::optional<core::DateTime> d = readShortDateTime(fecEntr))
                fecha = d->date();
        ActualizaFilaAsignacion(asignable, ageCargo, ageOri, albaran, codRep, fecha, m_contexto.modelo.Estados(),
                                m_contexto.modelo.FiltroLista());
    }
    if (r.OpcionError != 0) {
        ReproduceSonidoError();
        if (chbMostrarErrores->isChecked())
            MuestraEnvError(TOperacionEnvError::AsignaRep, r.CodError, r.OpcionError, m_contexto.ventana.NomMenu(),
                            m_contexto.ventana.CaptionMenu());
        return false;
    }
    // The assignment has been accepted at this point; this is a reminder, and the method still
    // returns true.
    if (r.CodInfo == 1)
        MuestraMensaje(rsgInformacion,
                       u"El cliente no permite entregas parciales, recuerda trazar todos los bultos restantes para sacarlo a reparto"_s,
                       MB_ICONINFORMATION, MB_OK);
    ReproduceSonidoOk();
    return true;
}

// Opens the dialog only if some parcel still lacks its reading. A label left in the dialog's Envio
// starts a complete new scan, which may come back here for another shipment, so the two methods
// call each other until a dialog returns blank or no parcels are pending.
void PaginaAsignacionRep::LeeBultosRestantes(const QString& ageCargo, const QString& ageOri, const QString& albaran,
                                             const QString& cpDes, const QString& punto, int bultos)
{
    const QStringList faltan = BultosPendientes(ageCargo, ageOri, albaran, cpDes, punto, bultos);
    if (faltan.isEmpty())
        return;
    // Copied out of the dialog, which is destroyed at the end of the inner block; a chain of
    // shipments therefore never stacks one dialog on another.
    QString envio;
    {
        const std::unique_ptr<TfEnvTrazBulSinLec> ventana(TfFormBase::Nuevo<TfEnvTrazBulSinLec>(&m_contexto.ventana));
        ventana->setNomMenu(m_contexto.ventana.NomMenu());
        ventana->setCaptionMenu(m_contexto.ventana.CaptionMenu());
        ventana->setEnvio(ageCargo, albaran, cpDes);
        ventana->PuntoLect = beCodPuntoLect->text();
        ventana->Validar = false;
        ventana->MostrarMensaje = chbMostrarErrores->isChecked();
        ventana->ReproducirSonido = true;
        ventana->setBultos(faltan);
        ventana->exec();
        envio = ventana->Envio;
    }
    meEnvio->setText(envio);
    if (!envio.trimmed().isEmpty())
        AsignaEnvioLeido();
}

// Assigns a list row as if the label of its parcel 001 had been scanned. The row already supplies
// the whole key, so BuscaEnvioLeido is not needed, and the composed label is only displayed while
// the assignment runs.
void PaginaAsignacionRep::AsignaFila(const QString& ageCargo, const QString& ageOri, const QString& albaran, const QString& cpDes,
                                     int bultos)
{
    CompruebaCondiciones();
    meEnvio->setText(ageCargo + albaran + u"001"_s + cpDes);
    const QString punto = PuntoLectura();
    AsignaRepartidor(ageCargo, ageOri, albaran, u"001"_s, true, FechaNueva(), punto, beCodRep->text());
    if (chbLecturas->isChecked() && bultos > 1)
        LeeBultosRestantes(ageCargo, ageOri, albaran, cpDes, punto, bultos);
    meEnvio->clear();
    meEnvio->setFocus(Qt::OtherFocusReason);
}

} // namespace distribucion
