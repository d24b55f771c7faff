/*
 * Builds and runs the window that hands one day's assigned shipments from a courier to another
 * through a single server procedure. The constructor lays out two courier code fields, the
 * assignment date and two check lists; FormCreate then loads the tables and lists behind them, and
 * FormShow sets the starting focus. bAplicarClick checks the input, asks for confirmation, sends
 * the codes, date and lists with the session's branch and user, and reads the outcome from the
 * returned parameters. The window itself edits no shipment.
 */
#include "distribution/assignment/TfCambiaRepEnvAsig.h"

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
#include "shipments/routines/ErroresEnvio.h"
#include "shipments/routines/TfEnvError.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Both courier fields receive this function by address, so the two look-ups share one condition on
// B_ACTIVO and cannot drift apart.
QString filtroRepartidoresActivos()
{
    return u" B_ACTIVO = True "_s;
}

} // namespace

TfCambiaRepEnvAsig::TfCambiaRepEnvAsig(QWidget* parent) : TfProcesoRepBase(parent)
{
    setObjectName(u"fCambiaRepEnvAsig"_s);
    setWindowTitle(u"Cambio de repartidor de envíos asignados"_s);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* rejilla = new QGridLayout;
    // Builds either courier field from one recipe. The suffix completes the object names: "Ori"
    // gives beCodRepOri and edNomRepOri, "Des" gives beCodRepDes and edNomRepDes. The table is
    // passed as a function, so it is fetched when the field asks for it and not while the window
    // is being built.
    const auto campoRepartidor = [&](const QString& sufijo) {
        auto* campo = new CampoCodigo(
            *this, *contenido, u"beCodRep"_s + sufijo, u"edNomRep"_s + sufijo, u"Buscar repartidor"_s,
            []() -> MemTable& { return fcdmMantenimientos->tbRepartidores; }, u"TfManConsRepartidores"_s, &filtroRepartidoresActivos);
        campo->setCampoDescripcion(u"V_NOM"_s);
        campo->setMenuLista(u"bbtnRepartidores"_s, u"Repartidores"_s);
        return campo;
    };
    m_repOri = campoRepartidor(u"Ori"_s);
    beCodRepOri = m_repOri->codigo();
    edNomRepOri = m_repOri->descripcion();
    beCodRepOri->setMaxLength(5);
    m_repDes = campoRepartidor(u"Des"_s);
    beCodRepDes = m_repDes->codigo();
    edNomRepDes = m_repDes->descripcion();
    beCodRepDes->setMaxLength(5);
    cdeFechaAsignacion = new widgets::DateEdit(contenido);
    cdeFechaAsignacion->setObjectName(u"cdeFechaAsignacion"_s);
    const struct {
        QString texto;
        QWidget* buddy;
        QHBoxLayout* fila;
    } filas[] = {{u"La distribución del repartidor"_s, beCodRepOri, m_repOri->fila()},
                 {u"Reasignarla al repartidor"_s, beCodRepDes, m_repDes->fila()},
                 {u"Fecha de asignación a cambiar"_s, cdeFechaAsignacion, nullptr}};
    int n = 0;
    for (const auto& f : filas) {
        auto* etiqueta = new QLabel(f.texto, contenido);
        etiqueta->setBuddy(f.buddy);
        rejilla->addWidget(etiqueta, n, 0);
        // The courier rows bring a layout of their own from CampoCodigo; the date row has a null
        // one, so its edit goes straight into the grid cell.
        if (f.fila)
            rejilla->addLayout(f.fila, n, 1);
        else
            rejilla->addWidget(f.buddy, n, 1);
        ++n;
    }
    columna->addLayout(rejilla);
    auto* listas = new QHBoxLayout;
    SalRuta = CreaListaConTodos(contenido, u" Salida ruta "_s, u"chlbSalRuta"_s, u"chbTodasSalRuta"_s, u"Todas"_s);
    TipoServ = CreaListaConTodos(contenido, u" Tipo servicio "_s, u"chlbTipoServ"_s, u"chbTodosTipoServ"_s, u"Todos"_s);
    listas->addWidget(SalRuta.grupo);
    listas->addWidget(TipoServ.grupo);
    columna->addLayout(listas, 1);
    PonContenido(contenido, *columna);
}

void TfCambiaRepEnvAsig::FormCreate()
{
    TfProcesoRepBase::FormCreate();
    // The couriers' list shows the branch's couriers.
    RepartidoresDeLaAgencia(fcdmConsultas->tbConsRepartidores);
    // This is the table that both code fields were given in the constructor, so it needs the same
    // restriction to the branch as the list's table above.
    RepartidoresDeLaAgencia(fcdmMantenimientos->tbRepartidores);
    CargaListaConTodos(fcdmConsultas->tbConsSalRuta, SalRuta, u"V_DES"_s);
    CargaListaConTodos(fcdmConsultas->tbConsTipoServ, TipoServ, u"V_DES"_s);
}

void TfCambiaRepEnvAsig::FormShow()
{
    TfProcesoRepBase::FormShow();
    FechasVaciasHoy({cdeFechaAsignacion});
    beCodRepOri->setFocus(Qt::OtherFocusReason);
}

void TfCambiaRepEnvAsig::CargaAyudasTeclado()
{
    TfProcesoRepBase::CargaAyudasTeclado();
    const QString navega = rsTeclasCerrarNavega.text();
    for (QWidget* codigo : {static_cast<QWidget*>(beCodRepOri), static_cast<QWidget*>(beCodRepDes)})
        setAyudaTeclado(codigo, u"[F3] Buscar repartidor, "_s + navega);
    setAyudaTeclado(cdeFechaAsignacion, rsTeclasFecha.text() + u", "_s + navega);
    for (const ListaConTodos* l : {&SalRuta, &TipoServ}) {
        setAyudaTeclado(l->lista, rsTeclasMarcar.text() + u", "_s + navega);
        setAyudaTeclado(l->todos, navega);
    }
}

// Runs in three stages, each of which can end the method before the server is called: checks,
// confirmation, procedure.
void TfCambiaRepEnvAsig::bAplicarClick()
{
    cdeFechaAsignacion->acceptText();
    // The result is accumulated instead of returning at the first failure, so the date and both
    // lists are checked in one go. With a bad date and no service type ticked, both checks still
    // run and the method stops afterwards.
    bool valido = CompruebaValor(cdeFechaAsignacion, u"Debe indicar una fecha correcta"_s, true);
    const struct {
        const ListaConTodos& lista;
        QString mensaje;
    } listas[] = {{TipoServ, u"Debe indicar al menos un tipo de servicio"_s}, {SalRuta, u"Debe indicar al menos una salida ruta"_s}};
    for (const auto& l : listas)
        if (!CompruebaLista(l.lista, l.mensaje))
            valido = false;
    if (!valido)
        return;
    if (MuestraMensaje(rsgConfirmacion, u"¿Confirma que desea realizar el cambio de repartidor?"_s, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vCodRepOri"_s, beCodRepOri->text());
    AnadeParametro(entrada, u"vCodRepDes"_s, beCodRepDes->text());
    // The date is dereferenced without a test of its own: this line is reached only after
    // CompruebaValor has accepted the field, so that check must stay ahead of it.
    AnadeParametro(entrada, u"dFecEntr"_s, *cdeFechaAsignacion->date());
    // The window has no field for a second date, so the parameter is sent as an explicit null and
    // keeps its place in the list.
    AnadeParametro(entrada, u"dFecEntrCamb"_s, core::Variant::null());
    AnadeParametro(entrada, u"arrCodTipoServ"_s, ListaXMLConTodos(TipoServ));
    AnadeParametro(entrada, u"arrCodSalRuta"_s, ListaXMLConTodos(SalRuta));
    AnadeParametro(entrada, u"vCodAgeDes"_s, SesionActiva.CodAgencia);
    AnadeParametro(entrada, u"vCodUsu"_s, SesionActiva.CodUsuario);
    const remoting::DataParameterArray salida = EjecutaProcedimiento(u"PA_CAMBIA_REP"_s, std::move(entrada));
    // Option 0 means success. With any other value the option and iCodError go together to the
    // error window, which needs the pair to pick its message under the CambiaRep operation.
    const int opcion = ValorParametro(salida, u"iCodOpcionError").toInt();
    if (opcion == 0)
        MuestraMensaje(rsgInformacion, u"Proceso finalizado"_s, MB_ICONINFORMATION, MB_OK);
    else
        MuestraEnvError(TOperacionEnvError::CambiaRep, ValorParametro(salida, u"iCodError").toInt(), opcion, NomMenu(), CaptionMenu());
}
