/*
 * Changes the state of the shipments of chosen couriers within a range of assignment dates,
 * through one server procedure. FormCreate fills the courier list for the session's branch and
 * FormShow prepares the dates. Applying then runs in a fixed order: commit the typed dates, check
 * every input, ask for confirmation, call PA_CAMBIA_ESTADO_REP and show its outcome. The
 * procedure's error code alone decides between the refusal and the finished message.
 */
#include "distribution/assignment/TfCambiaEstadoRep.h"

#include "data/EjecutaServidor.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "distribution/assignment/RepartidoresAgencia.h"
#include "base/appGlobales.h"
#include "base/appStrs.h"
#include "base/appUtilidades.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/CampoCodigo.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/routines/ProcedimientosEnvio.h"
#include "shipments/routines/TextosErrorEnvio.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

TfCambiaEstadoRep::TfCambiaEstadoRep(QWidget* parent) : TfProcesoRepBase(parent)
{
    setObjectName(u"fCambiaEstadoRep"_s);
    setWindowTitle(u"Cambio de estado por repartidor"_s);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* fechas = new QGroupBox(u" Rango de fechas de asignación"_s, contenido);
    fechas->setObjectName(u"gbFechas"_s);
    auto* filaFechas = new QHBoxLayout(fechas);
    cdeDesde = new widgets::DateEdit(fechas);
    cdeDesde->setObjectName(u"cdeDesde"_s);
    cdeHasta = new widgets::DateEdit(fechas);
    cdeHasta->setObjectName(u"cdeHasta"_s);
    // Pairs each caption with its editor so both rows are built alike; the order here is the order
    // on screen.
    for (const auto& [texto, fecha] : {std::pair{u"Desde"_s, cdeDesde}, std::pair{u"Hasta"_s, cdeHasta}}) {
        auto* etiqueta = new QLabel(texto, fechas);
        etiqueta->setBuddy(fecha);
        filaFechas->addWidget(etiqueta);
        filaFechas->addWidget(fecha);
    }
    columna->addWidget(fechas);
    Repartidores = CreaListaConTodos(contenido, u" Repartidores "_s, u"chlbRepartidores"_s, u"chbTodosRepartidores"_s, u"Todos"_s);
    columna->addWidget(Repartidores.grupo, 1);
    auto* estado = new QGroupBox(u" Estado "_s, contenido);
    estado->setObjectName(u"gbEstado"_s);
    // The state is looked up in tbConsTipoEstados through FiltroEstadosManuales, passed as a
    // function so that the filter text is obtained when needed.
    m_estado = new CampoCodigo(
        *this, *estado, u"beCodEstado"_s, u"edCodEstado"_s, u"Buscar estado"_s,
        []() -> MemTable& { return fcdmConsultas->tbConsTipoEstados; }, u"TfManConsTipoEstados"_s, &FiltroEstadosManuales);
    beCodEstado = m_estado->codigo();
    edCodEstado = m_estado->descripcion();
    beCodEstado->setMaxLength(4);
    auto* filaEstado = new QVBoxLayout(estado);
    filaEstado->addLayout(m_estado->fila());
    columna->addWidget(estado);
    PonContenido(contenido, *columna);
}

void TfCambiaEstadoRep::FormCreate()
{
    TfProcesoRepBase::FormCreate();
    MemTable& repartidores = fcdmMantenimientos->tbRepartidores;
    // Must come before the fill: the table is shared through fcdmMantenimientos and may still hold
    // another branch's couriers.
    RepartidoresDeLaAgencia(repartidores);
    CargaListaConTodos(repartidores, Repartidores);
}

void TfCambiaEstadoRep::FormShow()
{
    TfProcesoRepBase::FormShow();
    FechasVaciasHoy({cdeDesde, cdeHasta});
    // The focus goes to the editor's inner target, the widget that takes the typing, and not to
    // the composite control.
    cdeDesde->focusTarget()->setFocus(Qt::OtherFocusReason);
}

void TfCambiaEstadoRep::CargaAyudasTeclado()
{
    TfProcesoRepBase::CargaAyudasTeclado();
    const QString navega = rsTeclasCerrarNavega.text();
    for (QWidget* fecha : {cdeDesde, cdeHasta})
        setAyudaTeclado(fecha, rsTeclasFecha.text() + u", "_s + navega);
    setAyudaTeclado(Repartidores.lista, rsTeclasMarcar.text() + u", "_s + navega);
    setAyudaTeclado(Repartidores.todos, navega);
    setAyudaTeclado(beCodEstado, rsTeclasEstado.text() + u", "_s + navega);
}

void TfCambiaEstadoRep::bAplicarClick()
{
    // Commits text still being typed. The action can start while a date editor has the focus, and
    // the checks and date() below would otherwise work with the previous value.
    for (widgets::DateEdit* fecha : {cdeDesde, cdeHasta})
        fecha->acceptText();
    // The second check is skipped when the first fails, so two missing dates give one message and
    // not the same one twice.
    bool valido = CompruebaValor(cdeDesde, u"Debe indicar un rango de fechas"_s, true)
                  && CompruebaValor(cdeHasta, u"Debe indicar un rango de fechas"_s, true);
    // Runs even when the dates have failed, as does the state check below. One attempt can
    // therefore report the dates, the couriers and the state in turn before it stops.
    if (!CompruebaLista(Repartidores, u"Debe indicar al menos un repartidor"_s))
        valido = false;
    // Trimmed first, so a code made of spaces counts as empty; the trimmed text is also what the
    // server gets.
    const QString estado = beCodEstado->text().trimmed();
    if (estado.isEmpty()) {
        MuestraMensaje(rsgError, u"El código de estado viene vacío"_s, MB_ICONINFORMATION, MB_OK);
        valido = false;
    }
    if (!valido)
        return;
    // Any answer other than Yes ends here, before anything is sent.
    if (MuestraMensaje(rsgConfirmacion, u"¿Confirma que desea realizar el cambio de estado?"_s, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    remoting::DataParameterArray entrada;
    // date() is dereferenced without a test of its own, here and for the end date. Both rely on
    // the checks above having turned back an empty editor.
    AnadeParametro(entrada, u"dFecEntrIni"_s, *cdeDesde->date());
    // The end goes out as the day after the one chosen: 31 January is sent as 1 February. Times
    // during the last day thus fall before the limit, which they wouldn't with the start of 31
    // January.
    AnadeParametro(entrada, u"dFecEntrFin"_s, core::DateTime::fromDate(cdeHasta->date()->date().addDays(1)));
    AnadeParametro(entrada, u"vCodEst"_s, estado);
    AnadeParametro(entrada, u"vCodAgeDes"_s, SesionActiva.CodAgencia);
    AnadeParametro(entrada, u"vCodUsuGraba"_s, SesionActiva.CodUsuario);
    AnadeParametro(entrada, u"arrCodRep"_s, Repartidores.todos->isChecked() ? QString() : ListaXMLConTodos(Repartidores));
    // entrada is moved into the call, so it mustn't be read afterwards; the results come back in
    // salida.
    const remoting::DataParameterArray salida = EjecutaProcedimiento(u"PA_CAMBIA_ESTADO_REP"_s, std::move(entrada));
    // Zero means the change went through. For any other code, iCodOpcionError is needed as well,
    // because the message is chosen from the pair and not from the code alone.
    const int codigo = ValorParametro(salida, u"iCodError").toInt();
    // Option 2 code 4 (no shipment of the selection, or none the user may change) is a refusal
    // like the others, not a finished run.
    if (codigo != 0)
        MuestraMensaje(rsgError, TextoErrorCambiaEstado(ValorParametro(salida, u"iCodOpcionError").toInt(), codigo), MB_ICONINFORMATION,
                       MB_OK);
    else
        MuestraMensaje(rsgInformacion, u"Proceso finalizado"_s, MB_ICONINFORMATION, MB_OK);
}
