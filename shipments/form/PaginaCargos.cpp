/*
 * Shows the charges table in a grid and keeps its buttons in step with the session, the shipment
 * and the current charge. Crea builds the grid, registers the commands and hands the table to the
 * page loader; after that, the show, profile, permission and cancelled steps set visibility and
 * enabling, and later calls overwrite earlier ones. HabilitaPenalizarEnvio also fetches the
 * charges when their table is closed, so enabling that button can start a load. Saving a charge or
 * sending a penalty reloads the table and then tells the owner through cargosCambiados, which may
 * be left empty.
 */
#include "shipments/form/PaginaCargos.h"

#include "data/EjecutaServidor.h"
#include "data/LookupOperations.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/CargosRegistro.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/TfManConsPenalizaciones.h"
#include "shipments/routines/PermisosCargo.h"

#include <QtGui/QAction>
#include <QtWidgets/QLayout>


using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace envios {

namespace {

const QString rsSinPermisos = u"No tiene permisos para realizar esta acción."_s;

// Reads up to the terminating null, so it must be given null-terminated text such as the page's
// name constants.
QString nombre(const char16_t* n)
{
    return QString::fromUtf16(n);
}

} // namespace

PaginaCargos::PaginaCargos(ContextoPagina<EnvioMostrado>& contexto, Contexto propio, QWidget* padre)
    : PaginaFormularioEnvio(nombre(Nombre), u"&Cargos"_s, contexto, padre),
      m_propio(std::move(propio)),
      m_cargos(contexto.modelo.Mantenimientos().tbCargosEnvio)
{
    ConBarra(nombre(Barra), {{nombre(Nuevo), u"Nuevo"_s},
                             {nombre(Editar), u"Editar"_s},
                             {nombre(Borrar), u"Borrar"_s},
                             {nombre(BorrarTodos), u"Borrar todos los cargos"_s},
                             {nombre(Penalizar), u"Penalizar envío"_s},
                             {nombre(Refrescar), u"Refrescar"_s}});
}

void PaginaCargos::Crea(ComandosFormulario& comandos)
{
    layout()->addWidget(CajaTitulo(this, nombre(Titulo), u"Cargos"_s));
    layout()->addWidget(NuevaRejilla(this, nombre(Rejilla), m_cargos,
                                     u"V_COD_TIPO_CAR:Tipo;LV_DES_TIPO_CAR:Descripción;F_UNIDADES:Unidades;CF_PRECIO:Precio;"
                                     "CF_TOTAL:Total;CV_TIPO:Tipo cargo;F_PRECIO_REP:Precio rep.;F_PRECIO_SOP:Precio sop.;"
                                     "CF_TOTAL_REP:Total rep.;CF_TOTAL_SOP:Total sop."_s));
    // The grid was added last, so its index is count() - 1; stretch 1 gives it the spare height.
    // The cast relies on the page's layout being a box layout.
    static_cast<QBoxLayout*>(layout())->setStretch(layout()->count() - 1, 1);

    comandos.registra(Boton(nombre(Nuevo)), [this] { NuevoCargo(); });
    comandos.registra(Boton(nombre(Editar)), [this] { EditaCargo(); });
    comandos.registra(Boton(nombre(Borrar)), [this] { BorraCargo(); });
    comandos.registra(Boton(nombre(BorrarTodos)), [this] { BorraTodosCargos(); });
    comandos.registra(Boton(nombre(Penalizar)), [this] { PenalizaEnvio(); });
    comandos.registra(Boton(nombre(Refrescar)), [this] { CargaCargosEnvio(); });
    for (const char16_t* b : {Nuevo, Editar})
        comandos.abreVentana(nombre(b), nombre(Dialogo));

    // Edit depends on whether the table is open, has rows and is in Browse state, so a change in
    // any of these recalculates it. The table belongs to the model, and Qt drops the connections
    // when this page is destroyed.
    connect(&m_cargos, &MemTable::reset, this, &PaginaCargos::HabilitaEditarCargo);
    connect(&m_cargos, &MemTable::stateChanged, this, &PaginaCargos::HabilitaEditarCargo);
    connect(&m_cargos, &MemTable::currentChanged, this, &PaginaCargos::HabilitaEditarCargo);
    // The signals report later changes only, so the starting state is set by hand.
    HabilitaEditarCargo();

    // The table list and the cancelled state are passed as lambdas, so they are evaluated when the
    // loader asks for them and not fixed at creation.
    m_contexto.cargador->Registra(this, {[this] { return QList<TMaestroDetalle>{{&m_cargos, nullptr, {}}}; },
                                        {},
                                        {},
                                        [this] { return envio().Anulado(); }});
}

void PaginaCargos::Muestra()
{
    HabilitaPenalizarEnvio();
}

void PaginaCargos::TrasMostrarEnvio()
{
    HabilitaPenalizarEnvio();
}

QStringList PaginaCargos::BotonesReglas() const
{
    return {nombre(Nuevo), nombre(Editar), nombre(Borrar), nombre(Penalizar), nombre(Refrescar)};
}

void PaginaCargos::asignaBotonesVisibles(bool visibles)
{
    for (const QString& b : BotonesReglas())
        setVisibleBoton(b, visibles);
}

void PaginaCargos::asignaBotonesHabilitados(bool habilitados)
{
    for (const QString& b : BotonesReglas())
        setHabilitado(b, habilitados);
}

void PaginaCargos::PasoMostrar(bool sesionConPerfil)
{
    if (!sesionConPerfil)
        return;
    // The page shows here for user type "3" with AdminAvanzado; a user of type "3" without it, or
    // of another type, has it hidden.
    setVisibleEnPaginas(SesionActiva.TipoUsuario == u"3" && SesionActiva.AdminAvanzado);
    asignaBotonesVisibles(SesionActiva.AdminAvanzado && !envio().Anulado());
    auto* vista = findChild<widgets::GridTableView*>(nombre(Vista));
    vista->setColumnAutoWidth(false);
    const bool tipo1 = SesionActiva.TipoUsuario == u"1";
    // The two column groups exclude each other: user type "1" sees price, total and charge type,
    // and other types see the REP and SOP prices and totals. A column the view lacks is skipped.
    for (const QString& c : {u"CF_PRECIO"_s, u"CF_TOTAL"_s, u"CV_TIPO"_s})
        if (widgets::GridColumn* col = vista->columnByField(c))
            col->setVisible(tipo1);
    for (const QString& c : {u"F_PRECIO_REP"_s, u"F_PRECIO_SOP"_s, u"CF_TOTAL_REP"_s, u"CF_TOTAL_SOP"_s})
        if (widgets::GridColumn* col = vista->columnByField(c))
            col->setVisible(!tipo1);
}

void PaginaCargos::PasoPerfil(const OpcionPerfil& opcion)
{
    // A profile without the "PesCargos" option counts as false and hides the page. The buttons are
    // hidden even when the option shows it.
    setVisibleEnPaginas(opcion(u"PesCargos"_s).value_or(false));
    asignaBotonesVisibles(false);
}

void PaginaCargos::CompruebaPermisos(bool tienePerfil)
{
    asignaBotonesHabilitados(tienePerfil && SesionActiva.AdminAvanzado && !envio().Anulado());
    // The call above sets Editar along with the rest, so it must be narrowed afterwards: with no
    // charges loaded, Editar goes back to disabled. Without a profile everything stays disabled.
    if (tienePerfil)
        HabilitaEditarCargo();
}

void PaginaCargos::MarcaAnulado(bool anulado)
{
    const bool edita = envio().Editable();
    for (const char16_t* b : {Nuevo, Borrar})
        setHabilitado(nombre(b), edita);
    HabilitaEditarCargo();
    for (const char16_t* b : {Penalizar, Refrescar})
        setHabilitado(nombre(b), SesionActiva.AdminAvanzado && !anulado);
    // Replaces the value just given to Penalizar with the stricter rule of rights and shipment
    // kind. It is held back while the page is not Actual() because it would also fetch the
    // charges.
    if (Actual())
        HabilitaPenalizarEnvio();
}

void PaginaCargos::CargaCargosEnvio()
{
    m_contexto.cargador->Carga(this);
}

void PaginaCargos::HabilitaPenalizarEnvio()
{
    bool penaliza = envio().PermisoEdicion() && envio().PermisoPenaEnvio() && !envio().Anulado();
    // The kind is checked only once a shipment is loaded; before that the rights and the cancelled
    // mark decide. With all rights, kind "N" or "R" enables the button and another kind disables
    // it.
    if (penaliza && envio().Cargado()) {
        const QString tipo = envio().Valor(u"V_TIPO_ENV"_s);
        penaliza = tipo == u"N" || tipo == u"R";
    }
    setHabilitado(nombre(Penalizar), penaliza);
    // An open table is left as it is, so showing the page again does not repeat the fetch.
    if (!m_cargos.isActive())
        CargaCargosEnvio();
}

void PaginaCargos::HabilitaEditarCargo()
{
    setHabilitado(nombre(Editar), envio().Editable() && m_cargos.isActive() && !m_cargos.isEmpty()
                                      && m_cargos.state() == MemTable::State::Browse);
}

bool PaginaCargos::PuedeEditarCargo(const MemTable& cargos, const MemTable& envios, MemTable& agencias)
{
    return PermisosCargo::PuedeEditarCargo(cargos, envios.value(u"V_TIPO_ENV"_s).toString(), envios.value(u"V_COD_AGE_CARGO"_s).toString(),
                                           agencias);
}

QString PaginaCargos::FiltroPenalizaciones(const QString& TipoEnv, const QString& CodCentroRegional)
{
    // Builds a quoted literal for the filter, doubling inner quotes so they cannot end it early:
    // O'1 becomes 'O''1'. The text is taken by value because replace changes it in place.
    const auto comillas = [](QString texto) -> QString { return u'\'' + texto.replace(u'\'', u"''"_s) + u'\''; };
    if (TipoEnv == u"N")
        return u"V_COD_CR = "_s + comillas(u" "_s);
    if (TipoEnv == u"R")
        return u"V_COD_CR = "_s + comillas(CodCentroRegional);
    return QString();
}

bool PaginaCargos::abreCargos(bool insercion)
{
    const TClaveEnvio clave = envio().Clave();
    // Each part is trimmed before joining, so "28 ", "08" and " 123" give "2808123".
    const QString codigo = clave.AgeCargo.trimmed() + clave.AgeOri.trimmed() + clave.Albaran.trimmed();
    // The callback holds codigo by reference, so it must run before this method returns.
    return CargosRegistro::AbreCargos(m_contexto.ventana, insercion, m_cargos,
                                      [&codigo](const VentanaAbierta& ventana) { ventana.asigna(props::Envio, codigo); });
}

void PaginaCargos::NuevoCargo()
{
    if (!preparaComando())
        return;
    if (abreCargos(true))
        trasGrabar();
}

void PaginaCargos::EditaCargo()
{
    // A missing shipment or charge row ends the command here; a refused permission is reported to
    // the user below.
    if (!preparaComando() || !TablaConFila(m_cargos))
        return;
    if (!PuedeEditarCargo(m_cargos, mantenimientos().tbEnvios, consultas().tbConsAgencias)) {
        MuestraMensaje(rsgError, rsSinPermisos, MB_ICONINFORMATION, MB_OK);
        return;
    }
    if (abreCargos(false))
        trasGrabar();
}

void PaginaCargos::trasGrabar()
{
    // Presses the Refrescar command, which reloads the charges through CargaCargosEnvio, before
    // the owner is told of the change.
    m_contexto.comandos->pulsa(nombre(Refrescar));
    // Calling an empty std::function would throw, hence the test.
    if (m_propio.cargosCambiados)
        m_propio.cargosCambiados();
}

void PaginaCargos::BorraCargo()
{
    CargosRegistro::BorraCargo(m_cargos);
}

void PaginaCargos::BorraTodosCargos()
{
    CargosRegistro::BorraTodosCargos(m_cargos, findChild<widgets::GridTableView*>(nombre(Vista)));
}

void PaginaCargos::PenalizaEnvio()
{
    const MemTable& envios = mantenimientos().tbEnvios;
    if (!preparaComando())
        return;
    const QString filtro = FiltroPenalizaciones(envios.value(u"V_TIPO_ENV"_s).toString(), SesionActiva.CodCentroRegional);
    const ListFormFactory lista = [] { return std::unique_ptr<ListFormInterface>(TfFormBase::Nuevo<TfManConsPenalizaciones>()); };
    // Leaving the list without a choice ends the command before anything is sent. After a choice,
    // the penalty's centre and code are read from the current row of tbConsPenalizaciones.
    if (!SeleccionaRegistroCampos(lista, nullptr, {}, {}, m_contexto.ventana.NomMenu(), m_contexto.ventana.CaptionMenu(),
                                  u"V_DES"_s, filtro, false))
        return;
    const MemTable& penalizaciones = consultas().tbConsPenalizaciones;
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vCodAgeCargo"_s, envios.value(u"V_COD_AGE_CARGO"_s));
    AnadeParametro(entrada, u"vCodAgeOri"_s, envios.value(u"V_COD_AGE_ORI"_s));
    AnadeParametro(entrada, u"vAlbaran"_s, envios.value(u"V_ALBARAN"_s));
    AnadeParametro(entrada, u"vCodCRPena"_s, penalizaciones.value(u"V_COD_CR"_s));
    AnadeParametro(entrada, u"vCodPena"_s, penalizaciones.value(u"V_COD"_s));
    AnadeParametro(entrada, u"vCodUsuAlta"_s, SesionActiva.CodUsuario);
    remoting::DataParameterArray salida;
    EjecutaComandoServidor(u"PA_PENALIZA_ENVIO"_s, entrada, salida, mantenimientos().rcRemoteCommand);
    // The reload and the notice come before the answer is examined, so they also happen when the
    // procedure reports an error.
    CargaCargosEnvio();
    if (m_propio.cargosCambiados)
        m_propio.cargosCambiados();
    // The procedure answers its failures in iCodErrorOut.
    for (int i = 0; i < salida.Count(); ++i) {
        const remoting::DataParameter* p = salida.ItemAt(i);
        // A null value or 0 counts as success; a 5 shows "error 5" in the message.
        if (p && p->Name == u"iCodErrorOut" && !p->Value.isNull() && p->Value.toInt() != 0)
            MuestraMensaje(rsgError, u"No se ha podido penalizar el envío (error %1)"_s.arg(p->Value.toInt()), MB_ICONINFORMATION, MB_OK);
    }
}

} // namespace envios
