#include "shipments/form/IncidenciasEnvio.h"

#include "data/AppComCanales.h"
#include "data/DataModuleHandlers.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/appDirecciones.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "service/EnvIncidenciasMarcaActuStructArray.h"
#include "service/IMantenimientosService.h"
#include "shipments/form/AccionesEnvio.h"
#include "shipments/routines/CargasEnvio.h"
#include "shipments/form/CargasPestanasEnvio.h"
#include "shipments/form/DescripcionesEnvio.h"
#include "shipments/routines/ProcedimientosEnvio.h"
#include "shipments/routines/TextosErrorEnvio.h"
#include "shipments/windows/TfCambiaFechaRepEnv.h"
#include "shipments/form/TfEnvios.h"
#include "shipments/form/TfEnviosResolvInc.h"
#include "shipments/form/PaginaEstados.h"

#include <QtGui/QAction>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

void informa(const QString& texto)
{
    MuestraMensaje(u"Información"_s, texto, MB_ICONINFORMATION, MB_OK);
}

bool pregunta(const QString& texto)
{
    return MuestraMensaje(u"Confirmación"_s, texto, MB_ICONQUESTION, MB_YESNO) == IDYES;
}

// Filters the actions to the unread ones of the focused incident.
void filtraNoLeidas(MemTable& actuaciones)
{
    const QString filtro = actuaciones.filter();
    actuaciones.setFiltered(false);
    actuaciones.setFilter(filtro.isEmpty() ? u"B_LEIDA = 0"_s : filtro + u" AND B_LEIDA = 0"_s);
    actuaciones.setFiltered(true);
}

IMantenimientosService& servicio()
{
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    return *fClientDataModule->ServicioMantenimientos();
}

} // namespace

IncidenciasEnvio::IncidenciasEnvio(TfEnvios& form) : m_form(form) {}

void IncidenciasEnvio::RegistraComandos()
{
    ComandosFormulario& c = m_form.Comandos();
    const std::pair<const char*, std::function<void()>> comandos[] = {
        {"tbtnNuevaInc", [this] { NuevaIncidencia(); }},
        {"tbtnEditarInc", [this] { EditaIncidencia(); }},
        {"tbtnRefrescarInc", [this] { m_form.CargasPestanas().CargaIncidenciasEnvio(); }},
        {"tbtnImprimirHojaFaxInc", [this] { ImprimeHojaFax(); }},
        {"tbtnImprimirInc", [this] { Imprime(); }},
        {"tbtnGenEmailCliInc", [this] { EmailCliente(); }},
        {"tbtnResolverInc", [this] { Resuelve(); }},
        {"tbtnMapInc", [this] { Mapa(); }},
        {"tbtnSolucionado", [this] { MarcaSolucionadas(); }},
        {"tbtnNuevaAct", [this] { NuevaActuacion(); }},
        {"tbtnEditarAct", [this] { EditaActuacion(); }},
        {"tbtnLeidaAct", [this] { MarcaLeida(); }},
        {"tbtnNuevaActSinInci", [this] { NuevaActuacionSinIncidencia(); }},
    };
    for (const auto& [nombre, comando] : comandos)
        if (QAction* boton = m_form.Boton(QString::fromLatin1(nombre)))
            c.registra(boton, comando);
    for (const auto& [boton, dialogo] : {std::pair{"tbtnNuevaInc", DialogoIncidencia()}, {"tbtnEditarInc", DialogoIncidencia()},
                                         {"tbtnNuevaAct", DialogoActuacion()}, {"tbtnEditarAct", DialogoActuacion()},
                                         {"tbtnNuevaActSinInci", DialogoActuacion()}})
        if (c.existe(QString::fromLatin1(boton)))
            c.abreVentana(QString::fromLatin1(boton), dialogo);
}

QString IncidenciasEnvio::agenciaActuante() const
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    const QString cargo = envios.value(u"V_COD_AGE_CARGO"_s).toString();
    if (SesionActiva.TipoUsuario == u"3" || SesionActiva.CodAgencia != cargo)
        return cargo;
    return envios.value(u"V_COD_AGE_DES"_s).toString();
}

QString IncidenciasEnvio::ultimoEstado() const
{
    MemTable& estados = fcdmMantenimientos->tbEnvEstados;
    if (!estados.isActive())
        m_form.Estados().CargaEstadosEnvio();
    if (!estados.isActive() || !estados.hasField(u"B_ULT"_s))
        return {};
    const std::optional<int> fila = estados.find(u"B_ULT"_s, {core::Variant(true)});
    return fila ? estados.valueAt(*fila - 1, estados.fieldIndex(u"V_COD_TIPO_EST"_s)).toString() : QString();
}

void IncidenciasEnvio::abreIncidencia(bool insercion, bool resIncAbiertas)
{
    MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    const QString ultimo = ultimoEstado();
    AbreModalRegistrada(DialogoIncidencia(), m_form, [&](const VentanaAbierta& v) {
        if (!insercion) {
            v.form().setNomMenu(QString());
            v.form().setCaptionMenu(QString());
        }
        v.asigna(props::DataSource, &inc);
        v.asigna(props::TablaActu, &fcdmMantenimientos->tbEnvIncActuaciones);
        v.asigna(props::Modo, insercion ? TModoDatos::moInsercion : TModoDatos::moEdicion);
        v.asigna(props::CodAgeCargo, envios.value(u"V_COD_AGE_CARGO"_s).toString());
        v.asigna(props::CodAgeOri, envios.value(u"V_COD_AGE_ORI"_s).toString());
        v.asigna(props::Albaran, envios.value(u"V_ALBARAN"_s).toString());
        v.asigna(props::CodAgeDes, envios.value(u"V_COD_AGE_DES"_s).toString());
        v.asigna(props::CodAgeActu, agenciaActuante());
        v.asigna(props::CodUltEst, ultimo);
        v.asigna(props::ResIncAbiertas, resIncAbiertas);
    });
    // A row the dialog did not save must not reach the server with a later save.
    if (inc.state() == MemTable::State::Insert || inc.state() == MemTable::State::Edit)
        inc.cancel();
}

void IncidenciasEnvio::NuevaIncidencia()
{
    MemTable& envios = fcdmMantenimientos->tbEnvios;
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, envios))
        return;
    MemTable& sinResolver = fcdmConsultas->tbConsEnvIncSinResolver;
    sinResolver.close();
    sinResolver.setParam(u"V_COD_AGE_CARGO"_s, envios.value(u"V_COD_AGE_CARGO"_s));
    sinResolver.setParam(u"V_COD_AGE_ORI"_s, envios.value(u"V_COD_AGE_ORI"_s));
    sinResolver.setParam(u"V_ALBARAN"_s, envios.value(u"V_ALBARAN"_s));
    sinResolver.open();
    bool resIncAbiertas = false;
    if (!sinResolver.isEmpty()) {
        if (!pregunta(u"Existen incidencias sin resolver. ¿Desea marcar las incidencias como resueltas e insertar una nueva?"_s))
            return;
        resIncAbiertas = true;
    }
    fcdmMantenimientos->tbEnvIncidencias.append();
    abreIncidencia(true, resIncAbiertas);
    m_form.Estados().CargaEstadosEnvio();
    m_form.HabilitaBotonesIncidencias();
}

void IncidenciasEnvio::EditaIncidencia()
{
    MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios) || !TablaConFila(inc))
        return;
    inc.edit();
    abreIncidencia(false, false);
}

void IncidenciasEnvio::ImprimeHojaFax()
{
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios))
        return;
    CargaHojaFaxDes();
    ImprimeInforme(u"HojaFaxEnvInci"_s, nullptr, 0, false, true, false, false);
}

void IncidenciasEnvio::Imprime()
{
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios))
        return;
    CargaEnvDes(m_form);
    ImprimeInforme(u"InfEnvInci"_s, nullptr, 0, false, true, false, false);
}

void IncidenciasEnvio::EmailCliente()
{
    const MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios) || !TablaConFila(inc))
        return;
    if (GeneraEmailCliIncidencia(inc.value(u"V_COD_AGE_CARGO"_s).toString(), inc.value(u"V_COD_AGE_ORI"_s).toString(),
                                 inc.value(u"V_ALBARAN"_s).toString(), inc.value(u"I_ID"_s).toInt())
        == 0)
        informa(u"Proceso finalizado"_s);
}

void IncidenciasEnvio::Mapa()
{
    const MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, inc))
        return;
    AbreMapaPosicion(inc.value(u"V_LATITUD"_s).toString(), inc.value(u"V_LONGITUD"_s).toString(),
                     inc.value(u"D_FEC_HORA_ALTA"_s).toString(), inc.value(u"LV_DES_TIPO_INC"_s).toString(), u"INC"_s,
                     fcdmConsultas->tbConsVarGen);
}

void IncidenciasEnvio::Resuelve()
{
    MemTable& envios = fcdmMantenimientos->tbEnvios;
    MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, envios) || !TablaConFila(inc) || inc.value(u"B_RESUELTA"_s).toBool())
        return;
    const QString cargo = envios.value(u"V_COD_AGE_CARGO"_s).toString();
    const QString ori = envios.value(u"V_COD_AGE_ORI"_s).toString();
    const QString albaran = envios.value(u"V_ALBARAN"_s).toString();
    bool addEstado = false;
    QString nuevoEstado;
    bool cambiaFecha = false;
    core::Variant nuevaFecha = core::Variant::null();
    bool borraRep = true;
    if (envios.value(u"V_TIPO_BLOQUEO"_s).toString() == u"D") {
        if (!pregunta(u"Se va a generar la devolución del envio tal y como ha solicitado"_s))
            return;
        addEstado = true;
        nuevoEstado = datamodule::generalVariable(fcdmConsultas->tbConsVarGen, u"EstGenAutoDev"_s).toString();
        borraRep = false;
    } else {
        TfEnviosResolvInc dialogo(&m_form);
        dialogo.setNomMenu(m_form.NomMenu());
        dialogo.setCaptionMenu(m_form.CaptionMenu());
        dialogo.setCodAgeCargo(cargo);
        dialogo.setCodAgeOri(ori);
        dialogo.setAlbaran(albaran);
        dialogo.setGrabaDatosServidor(true);
        dialogo.Crea();
        if (dialogo.exec() != QDialog::Accepted)
            return;
        if (dialogo.CambiaEstado()) {
            addEstado = true;
            nuevoEstado = dialogo.NuevoEstado();
            if (dialogo.CambiaFecha()) {
                TfCambiaFechaRepEnv fecha(&m_form);
                fecha.setNomMenu(m_form.NomMenu());
                fecha.setCaptionMenu(m_form.CaptionMenu());
                fecha.setModoAsignacion(TModoAsignacion::moaSimple);
                fecha.setEsModal(true);
                fecha.setBorraRep(dialogo.PermBorraRep());
                fecha.setIncidencia(true);
                fecha.setGrabaDatosServidor(true);
                fecha.setCodAgeCargoSimple(cargo);
                fecha.setCodAgeOriSimple(ori);
                fecha.setAlbaranSimple(albaran);
                fecha.setCodAgeDesSimple(envios.value(u"V_COD_AGE_DES"_s).toString());
                fecha.setDiaHoy(dialogo.DiaHoy());
                fecha.Crea();
                if (fecha.exec() != QDialog::Accepted)
                    return;
                cambiaFecha = fecha.CambiaFecEntr();
                nuevaFecha = fecha.NuevaFecEntr();
                borraRep = fecha.CheckBorrarRep();
            }
        }
    }
    MemTable& actuaciones = fcdmMantenimientos->tbEnvIncActuaciones;
    filtraNoLeidas(actuaciones);
    const bool marcaLeidas = actuaciones.isActive() && !actuaciones.isEmpty();
    m_form.FiltraActuacionesIncidencia();

    int codError = 0, codErrorEst = 0, codInfoEst = 0, codErrorFecha = 0;
    core::Variant cierre;
    servicio().ResuelveIncidenciaEnvio(inc.value(u"V_COD_AGE_CARGO"_s).toString(), inc.value(u"V_COD_AGE_ORI"_s).toString(),
                                       inc.value(u"V_ALBARAN"_s).toString(), inc.value(u"I_ID"_s).toInt(), addEstado, nuevoEstado,
                                       cambiaFecha, nuevaFecha, borraRep, marcaLeidas, codError, cierre, codErrorEst, codInfoEst,
                                       codErrorFecha);
    if ((codError == 0 || codError == 2) && (!cambiaFecha || codErrorFecha == 0)) {
        EscribeSinRegistrar(inc, {u"B_RESUELTA"_s, u"V_COD_USU_RES"_s, u"D_FEC_HORA_CIERRE"_s},
                            {core::Variant(true), core::Variant(SesionActiva.CodUsuario), cierre});
        if (codError == 0 && marcaLeidas) {
            filtraNoLeidas(actuaciones);
            // Each row marked leaves the filtered view.
            for (int quedan = actuaciones.recordCount(); quedan > 0 && !actuaciones.isEmpty(); --quedan) {
                actuaciones.first();
                EscribeSinRegistrar(actuaciones, {u"B_LEIDA"_s, u"V_COD_USU_LEIDA"_s, u"D_FEC_HORA_LEIDA"_s},
                                    {core::Variant(true), core::Variant(SesionActiva.CodUsuario), cierre});
            }
            m_form.FiltraActuacionesIncidencia();
        }
    }
    if (codError != 0) {
        informa(TextoErrorResolucionIncidencia(codError));
        return;
    }
    if (addEstado) {
        if (codErrorEst != 0) {
            informa(TextoErrorCambioEstado(codErrorEst));
        } else {
            m_form.Comandos().pulsa(u"tbtnRefrescarEstados"_s);
            m_form.pcGeneral->setCurrentWidget(m_form.Pestana(u"tsEstados"_s));
        }
    }
    if (cambiaFecha) {
        if (codErrorFecha != 0)
            informa(TextoErrorEdicionEnvio(codErrorFecha));
        else
            m_form.Comandos().pulsa(u"tbtnRefrescarEnvio"_s);
    }
    if (codErrorEst != 0 || SesionActiva.BaseDatosActiva != u"ACTUAL")
        return;
    if (codInfoEst != 6) {
        m_form.Acciones().OfreceServicioAsociado(codInfoEst);
        return;
    }
    informa(u"Ya existe un envío asociado a este envío, se mostrará a continuación."_s);
    const std::optional<TClaveEnvio> asociado =
        m_form.Cargas().BuscaEnvioAsociado({cargo, ori, albaran}, !envios.value(u"V_ASOCIADO_RET"_s).toString().isEmpty());
    if (!asociado)
        return;
    m_form.MuestraEnvio(*asociado, false);
    m_form.pcGeneral->setCurrentWidget(m_form.Pestana(u"tsEnvio"_s));
    m_form.meCodAgeCargo->setFocus();
}

void IncidenciasEnvio::MarcaSolucionadas()
{
    // The mark changes the shipment's actions: it takes the write right on a shipment not cancelled.
    if (!m_form.PermisoEdicion() || m_form.EnvioAnulado())
        return;
    MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
    auto* vista = m_form.findChild<widgets::GridTableView*>(u"tvEnvIncidencias"_s);
    const QList<int> filas = vista && TablaConFila(inc) ? vista->selectedRows() : QList<int>();
    if (filas.isEmpty()) {
        informa(u"Debe seleccionar al menos un registro"_s);
        return;
    }
    std::optional<EnvIncidenciasMarcaActuStructArray> entrada = EnvIncidenciasMarcaActuStructArray();
    const auto valor = [&inc](int registro, const QString& campo) { return inc.valueAt(registro, inc.fieldIndex(campo)); };
    for (int fila : filas) {
        const int r = vista->tablePositionOfRow(fila);
        EnvIncidenciasMarcaActuStruct& s = entrada->AddNew();
        s.strCodAgeCargo = valor(r, u"V_COD_AGE_CARGO"_s).toString();
        s.strCodAgeOri = valor(r, u"V_COD_AGE_ORI"_s).toString();
        s.strAlbaran = valor(r, u"V_ALBARAN"_s).toString();
        s.intIdInci = valor(r, u"I_ID"_s).toInt();
        s.strCodTipoInci = valor(r, u"V_COD_TIPO_INC"_s).toString();
        s.dtFecHoraAltaInci = valor(r, u"D_FEC_HORA_ALTA"_s).toDateTime();
        s.strCodUsuSol = SesionActiva.CodUsuario;
    }
    std::optional<EnvIncidenciasMarcaActuStructArray> rechazadas;
    servicio().MarcaActuacionesSolucionadasEnvio(entrada, rechazadas);
    if (rechazadas && rechazadas->Count() > 0) {
        informa(u"Algunas actuaciones no han podido ser marcadas como solucionadas, se muestran a continuación"_s);
        AbreModalRegistrada(DialogoErroresSolucion(), m_form,
                            [&](const VentanaAbierta& v) { v.asigna(props::ArrInciOutRej, *rechazadas); });
    } else {
        informa(u"Actuaciones marcadas como solucionadas correctamente"_s);
    }
    m_form.bRefrescaTodo->click();
}

void IncidenciasEnvio::abreActuacion(bool insercion, bool sinIncidencia)
{
    MemTable& act = fcdmMantenimientos->tbEnvIncActuaciones;
    AbreModalRegistrada(DialogoActuacion(), m_form, [&](const VentanaAbierta& v) {
        if (!insercion) {
            v.form().setNomMenu(QString());
            v.form().setCaptionMenu(QString());
        }
        v.asigna(props::DataSource, &act);
        v.asigna(props::Modo, insercion ? TModoDatos::moInsercion : TModoDatos::moEdicion);
        v.asigna(props::CambioRegistroVisible, !insercion);
        if (sinIncidencia)
            v.asigna(props::GenerarActuacionSinIncidencia, true);
    });
    if (act.state() == MemTable::State::Insert || act.state() == MemTable::State::Edit)
        act.cancel();
}

void IncidenciasEnvio::NuevaActuacion()
{
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios)
        || !TablaConFila(fcdmMantenimientos->tbEnvIncidencias))
        return;
    fcdmMantenimientos->tbEnvIncActuaciones.append();
    abreActuacion(true, false);
}

void IncidenciasEnvio::EditaActuacion()
{
    MemTable& act = fcdmMantenimientos->tbEnvIncActuaciones;
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios) || !TablaConFila(act))
        return;
    act.edit();
    abreActuacion(false, false);
}

void IncidenciasEnvio::MarcaLeida()
{
    MemTable& act = fcdmMantenimientos->tbEnvIncActuaciones;
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios) || !TablaConFila(act)
        || act.value(u"B_LEIDA"_s).toBool())
        return;
    int codError = 0;
    core::Variant leida;
    servicio().LeeActuacionEnvio(act.value(u"V_COD_AGE_CARGO"_s).toString(), act.value(u"V_COD_AGE_ORI"_s).toString(),
                                 act.value(u"V_ALBARAN"_s).toString(), act.value(u"I_ID_ENV_INC"_s).toInt(), act.value(u"I_ID"_s).toInt(),
                                 codError, leida);
    if (codError != 0) {
        informa(TextoErrorLecturaActuacion(codError));
        return;
    }
    EscribeSinRegistrar(act, {u"B_LEIDA"_s, u"V_COD_USU_LEIDA"_s, u"D_FEC_HORA_LEIDA"_s},
                        {core::Variant(true), core::Variant(SesionActiva.CodUsuario), leida});
}

void IncidenciasEnvio::NuevaActuacionSinIncidencia()
{
    MemTable& envios = fcdmMantenimientos->tbEnvios;
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, envios) || !fcdmMantenimientos->tbEnvIncidencias.isActive())
        return;
    MemTable& act = fcdmMantenimientos->tbEnvIncActuaciones;
    act.setFiltered(false);
    act.setFilter(QString());
    act.append();
    act.setValue(u"V_COD_AGE_CARGO"_s, envios.value(u"V_COD_AGE_CARGO"_s));
    act.setValue(u"V_COD_AGE_ORI"_s, envios.value(u"V_COD_AGE_ORI"_s));
    act.setValue(u"V_ALBARAN"_s, envios.value(u"V_ALBARAN"_s));
    act.setValue(u"I_ID_ENV_INC"_s, -1);
    act.setValue(u"I_ID"_s, -1);
    abreActuacion(true, true);
    m_form.Comandos().pulsa(u"tbtnRefrescarInc"_s);
    m_form.HabilitaBotonesIncidencias();
}
