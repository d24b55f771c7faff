/*
 * Starts a new shipment and fills it from a source chosen by the form's opening mode: nothing, the
 * shipment on screen, a not-imported record or a pickup. The command captures what it needs from
 * the current rows, empties the tables, appends new rows, writes the captured values, adds
 * customer defaults and then refreshes the display. The capture has to come first because emptying
 * removes the rows it reads. A separate entry point merges a not-imported record into a shipment
 * already loaded. All of it works on the tables of the shared data modules, so every step sees
 * what the previous one wrote.
 */
#include "shipments/form/PreparacionEnvio.h"

#include "data/DataModuleHandlers.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbvisual.h"
#include "framework/forms/AvisosRegistro.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/DireccionesFormulario.h"
#include "framework/forms/RasgosModoAperturaEnvios.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/appDirecciones.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/CabeceraEnvio.h"
#include "shipments/form/CamposEnvio.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/GrabacionEnvio.h"
#include "shipments/form/PaginaDocumentos.h"
#include "shipments/form/PaginaEnvio.h"
#include "shipments/form/PaginaEstados.h"
#include "shipments/form/PaginaFormularioEnvio.h"
#include "shipments/routines/CargasEnvio.h"

#include <QtCore/QXmlStreamReader>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The columns that identify a shipment. The order counts, since codigoEnvio joins the values in
// this sequence; the list also serves as load parameters and as the fields left out when copying
// notices and references.
const QStringList claveEnvio{u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s};

void vaciaTabla(MemTable& tabla)
{
    VaciaTablaSinRegistrar(tabla, claveEnvio);
}

// Joins the key values with no separator: agencies 001 and 002 with number 12345 give 00100212345.
QString codigoEnvio(const MemTable& envios)
{
    QString codigo;
    for (const QString& clave : claveEnvio)
        codigo += envios.value(clave).toString();
    return codigo;
}

// Writes into the current row, so the caller must have appended or positioned one. Fields the
// table lacks are skipped, and if a field appears twice the later value wins.
void escribe(MemTable& tabla, const TCamposEnvio& campos)
{
    for (const auto& [campo, valor] : campos)
        if (tabla.hasField(campo))
            tabla.setValue(campo, valor);
}

// The value of a row found by one field, or none.
std::optional<core::Variant> buscaEn(const MemTable& tabla, const QString& campo, const QString& valor, const QString& resultado)
{
    // A closed table or a missing result column gives the same answer as no match, so callers need
    // a single test.
    if (!tabla.isActive() || !tabla.hasField(resultado))
        return std::nullopt;
    const std::optional<int> fila = tabla.find(campo, {core::Variant(valor)});
    if (!fila)
        return std::nullopt;
    // find counts rows from 1 and valueAt from 0, so a match reported as 3 is read at index 2.
    return tabla.valueAt(*fila - 1, tabla.fieldIndex(resultado));
}

// A lookup table opened when closed.
MemTable& abierta(MemTable& tabla)
{
    if (!tabla.isActive())
        tabla.open();
    return tabla;
}

// Compares the text of both values, so differences of type alone do not count. Amounts are not
// compared this way but with a small numeric margin.
bool iguales(const core::Variant& a, const core::Variant& b)
{
    return a.toString() == b.toString();
}

// The first of "001", "002"... that no row of the table has in V_BUL.
QString primerBultoLibre(const MemTable& bultos)
{
    // With 001 and 003 taken the result is 002. The loop needs no upper limit because a table
    // holds a finite number of rows; past 999 the number simply grows to four digits, as the
    // padding does not cut.
    for (int n = 1;; ++n) {
        const QString numero = QString::number(n).rightJustified(3, u'0');
        if (!bultos.find(u"V_BUL"_s, {core::Variant(numero)}))
            return numero;
    }
}

// Gives the highest parcel number, or 0 for a closed table, so results from several tables can go
// straight into std::max.
int mayorBulto(const MemTable& bultos)
{
    int mayor = 0;
    if (!bultos.isActive() || !bultos.hasField(u"V_BUL"_s))
        return mayor;
    const int campo = bultos.fieldIndex(u"V_BUL"_s);
    for (int i = 0; i < bultos.recordCount(); ++i) {
        bool ok = false;
        // Leading zeros are accepted and text that is not a number counts as 0: 002, A5 and 010
        // give 10.
        const int n = bultos.valueAt(i, campo).toString().trimmed().toInt(&ok);
        mayor = std::max(mayor, ok ? n : 0);
    }
    return mayor;
}

// Fields taken over unchanged from a not-imported record, each one only if both tables have it.
// Totals such as I_BUL and F_PORTE_DEB are absent because copiaRegistroNoImportado calculates
// them.
const QStringList camposNoImportados{
    u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s, u"V_COD_AGE_DES"_s, u"V_COD_TIPO_SERV"_s, u"V_COD_CLI"_s,
    u"V_COD_CLI_DEP"_s, u"V_NOM_ORI"_s, u"V_TIPO_VIA_ORI"_s, u"V_DIR_ORI"_s, u"V_NUM_ORI"_s, u"V_PISO_ORI"_s, u"V_POB_ORI"_s,
    u"V_CP_ORI"_s, u"V_COD_PRO_ORI"_s, u"V_TLF_ORI"_s, u"V_NOM_DES"_s, u"V_TIPO_VIA_DES"_s, u"V_DIR_DES"_s, u"V_NUM_DES"_s,
    u"V_PISO_DES"_s, u"V_POB_DES"_s, u"V_CP_DES"_s, u"V_COD_PRO_DES"_s, u"V_TLF_DES"_s, u"I_DOC"_s, u"I_PAQ"_s,
    u"F_PESO_ORI"_s, u"F_ALTO_ORI"_s, u"F_ANCHO_ORI"_s, u"F_LARGO_ORI"_s, u"F_REEMBOLSO"_s, u"F_VALOR"_s, u"F_ANTICIPO"_s,
    u"F_COB_CLI"_s, u"V_OBS"_s, u"B_SABADO"_s, u"B_RETORNO"_s, u"B_GEST_ORI"_s, u"B_GEST_DES"_s, u"B_ANULADO"_s,
    u"B_ACUSE"_s, u"V_COD_REP"_s, u"V_REF"_s, u"V_COD_SAL_RUTA"_s, u"F_BASE_IMP"_s, u"F_IMPUESTO"_s, u"B_VALIDADO"_s,
    u"B_CLIENTE"_s, u"B_PORTE_DEB_CLI"_s, u"V_PERS_CONTACTO"_s, u"V_COD_PAIS"_s, u"V_FRANJA_HORARIA"_s,
    u"SD_HORA_ENV_INI"_s, u"SD_HORA_ENV_FIN"_s, u"V_CAMPO_1"_s, u"V_CAMPO_2"_s, u"V_CAMPO_3"_s, u"V_CAMPO_4"_s,
    u"B_CAMPO_5"_s};

const QStringList avisosNoImportados{
    u"V_REM_MOVILES"_s, u"V_REM_DIR_EMAILS"_s, u"V_DES_MOVILES"_s, u"V_DES_DIR_EMAILS"_s, u"B_REM_ALTA_SMS"_s,
    u"B_REM_ALTA_EMAIL"_s, u"B_REM_ENTREGA_SMS"_s, u"B_REM_ENTREGA_EMAIL"_s, u"B_REM_INCI_SMS"_s, u"B_REM_INCI_EMAIL"_s,
    u"B_REM_RES_INCI_SMS"_s, u"B_REM_RES_INCI_EMAIL"_s, u"B_REM_REP_SMS"_s, u"B_REM_REP_EMAIL"_s, u"B_REM_REC_DEL_SMS"_s,
    u"B_REM_REC_DEL_EMAIL"_s, u"B_DES_ALTA_SMS"_s, u"B_DES_ALTA_EMAIL"_s, u"B_DES_INCI_SMS"_s, u"B_DES_INCI_EMAIL"_s,
    u"B_DES_RES_INCI_SMS"_s, u"B_DES_RES_INCI_EMAIL"_s, u"B_DES_REP_SMS"_s, u"B_DES_REP_EMAIL"_s, u"B_DES_REC_DEL_SMS"_s,
    u"B_DES_REC_DEL_EMAIL"_s, u"B_REM_TRANSITO_SMS"_s, u"B_REM_TRANSITO_EMAIL"_s, u"B_DES_TRANSITO_SMS"_s,
    u"B_DES_TRANSITO_EMAIL"_s, u"B_DES_ENTREGA_EMAIL"_s};

// The fields a re-channelled shipment does not take from its source.
const QStringList excluidosRecanalizado{
    u"V_COD_TIPO_SERV"_s, u"V_COD_AGE_ORI"_s, u"V_ASOCIADO_RET"_s, u"V_TIPO_ASOC"_s, u"V_COD_AGE_DES"_s, u"D_FECHA"_s,
    u"D_FEC_ENTR"_s, u"V_COD_USU_ALTA"_s, u"V_COD_AGE_ALTA"_s, u"V_COD_CLI_ALTA"_s, u"V_COD_CLI_DEP_ALTA"_s,
    u"D_FEC_HORA_ALTA"_s, u"V_TIPO_ENV"_s, u"V_COD_REP"_s, u"D_FEC_HORA_ASIG_REP"_s, u"V_ALBARAN"_s, u"B_CLIENTE"_s};

// Every data field of the current row but the excluded ones, in field order.
TCamposEnvio camposFila(const MemTable& tabla, const QStringList& excluidos)
{
    TCamposEnvio campos;
    // No row gives an empty list, which escribe later turns into no change at all.
    if (!tabla.isActive() || tabla.isEmpty())
        return campos;
    for (const dataset::Field& f : tabla.fields())
        if (f.isLogged() && !f.isReadOnly() && !excluidos.contains(f.name()))
            campos.append({f.name(), tabla.value(f.name())});
    return campos;
}

// These two kinds of login have their own table of not-imported records and also take over the
// delivery date.
bool loginClienteODepartamento()
{
    return SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department;
}

} // namespace

PreparacionEnvio::PreparacionEnvio(ContextoPagina<EnvioMostrado>& pagina, PresentacionEnvio presentacion, const Controles& controles, Contexto propio)
    : m_pagina(pagina), m_presentacion(std::move(presentacion)), m_controles(controles), m_propio(std::move(propio))
{
}

void PreparacionEnvio::RegistraComandos()
{
    m_pagina.comandos->registra(m_controles.envio.Boton(QString::fromUtf16(envios::PaginaEnvio::Nuevo)), [this] { tbtnNuevoEnvioClick(); });
}

void PreparacionEnvio::VaciaTablaEnvios()
{
    // The model's saved record is cleared together with the rows, which is why this method needs
    // the object and the other emptying methods do not.
    m_pagina.modelo.LimpiaGuardado();
    vaciaTabla(fcdmMantenimientos->tbEnvios);
}
void PreparacionEnvio::VaciaTablaRef() { vaciaTabla(fcdmMantenimientos->tbEnvRef); }
// Emptying records no removed document: the documents' before-delete handler sits out.
void PreparacionEnvio::VaciaTablaDoc() { VaciaTablaSinRegistrar(fcdmMantenimientos->tbEnvDoc, claveEnvio, true); }
void PreparacionEnvio::VaciaTablaAlbDev() { vaciaTabla(fcdmMantenimientos->tbEnvAlbDev); }
void PreparacionEnvio::VaciaTablaPlanEntregas() { vaciaTabla(fcdmMantenimientos->tbEnvPlanEntregas); }
void PreparacionEnvio::VaciaTablaDatosAdicionales() { vaciaTabla(fcdmMantenimientos->tbEnvDatosAdicionales); }

std::optional<DireccionCampoLibre> PreparacionEnvio::DireccionDevolvera(const QString& xml)
{
    // Settles the absent case without parsing. The text must match exactly, with T as the first
    // attribute, one space before it and double quotes.
    if (!xml.contains(u"DIR T=\"DEVOLVERA\""))
        return std::nullopt;
    // The document's first element holds "DIRECCIONES", whose children are the address entries.
    QXmlStreamReader lector(xml);
    std::optional<DireccionCampoLibre> devolvera;
    int profundidad = 0;
    bool enDirecciones = false;
    // atEnd also becomes true after a parse error, so broken text ends the loop and is dealt with
    // after it.
    while (!lector.atEnd()) {
        const QXmlStreamReader::TokenType token = lector.readNext();
        // A document type declaration or an unresolved entity reference rejects the whole text,
        // even if an address was already read.
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            return std::nullopt;
        if (token == QXmlStreamReader::StartElement) {
            // Depth counts open elements: the root is 1, DIRECCIONES is 2 and the address entries
            // are 3. Deeper elements are ignored.
            ++profundidad;
            if (profundidad == 2 && lector.name() == u"DIRECCIONES")
                enDirecciones = true;
            else if (profundidad == 3 && enDirecciones) {
                const QXmlStreamAttributes a = lector.attributes();
                // Only the T attribute is checked here, not the element's name. If several entries
                // carry this value, the last one is kept.
                if (a.value(u"T"_s) == u"DEVOLVERA")
                    devolvera = DireccionCampoLibre{a.value(u"N"_s).toString(), a.value(u"D"_s).toString(),
                                                    a.value(u"P"_s).toString(), a.value(u"C"_s).toString()};
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // Leaving level 2 clears the flag before the depth drops, so children of a sibling
            // element are not taken for addresses.
            if (profundidad == 2)
                enDirecciones = false;
            --profundidad;
        }
    }
    // An error after the address discards it too; the result comes only from text that parsed to
    // the end.
    if (lector.hasError())
        return std::nullopt;
    return devolvera;
}

// --- the command ---

void PreparacionEnvio::tbtnNuevoEnvioClick()
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    TfcdmConsultas& c = *fcdmConsultas;
    MemTable& envios = m.tbEnvios;
    const CabeceraEnvio& cabecera = m_controles.cabecera;
    m_controles.direcciones.ArmaDesplegablesDestinatario();

    if (PuedeEnfocarse(*cabecera.bBuscarEnvio))
        cabecera.bBuscarEnvio->setFocus();
    cabecera.lbAlbaran->show();
    cabecera.medbAlbaran->show();
    cabecera.meCodAgeCargo->clear();
    cabecera.meCodAgeOri->clear();
    cabecera.meAlbaran->clear();

    using N = RasgosModoAperturaEnvios::Nuevo;
    // This value drives two switches: the first captures from the old rows and the second fills
    // the new ones. A new mode has to be placed in both.
    const N nuevo = Rasgos(m_pagina.modelo.ModoApertura()).nuevo;
    Capturas capturas;
    // Must stay ahead of the emptying below, because the captures read the shipment that is still
    // loaded.
    switch (nuevo) {
    case N::Acuse:
        capturas = captura(Asociado::Acuse);
        break;
    case N::Retorno:
        capturas = captura(Asociado::Retorno);
        break;
    case N::Devuelto:
        capturas = captura(Asociado::Devuelto);
        break;
    case N::Recanalizado:
        capturas = capturaRecanalizado();
        break;
    // These modes take nothing from the shipment on screen.
    case N::Vacio:
    case N::RegistroNoImportado:
    case N::Recogida:
        break;
    }

    if (envios.isActive()) {
        VaciaTablaEnvios();
        m_controles.avisos.VaciaTablaAvisos();
        VaciaTablaRef();
        VaciaTablaDoc();
        VaciaTablaAlbDev();
        VaciaTablaPlanEntregas();
        VaciaTablaDatosAdicionales();
    } else {
        // The appends below need open tables. The header boxes were cleared above, so the load is
        // made with their blank contents and not with the key of the previous shipment.
        m_controles.cargas.CargaEnvio(TClaveEnvio{cabecera.meCodAgeCargo->text().trimmed(), cabecera.meCodAgeOri->text().trimmed(),
                                                  cabecera.meAlbaran->text().trimmed()},
                                      false);
    }
    // The rows are appended before any source is applied, since escribe and the copying methods
    // write to the current row.
    envios.append();
    m.tbEnvAvisos.append();
    m.tbEnvRef.append();
    m_pagina.modelo.setModoDatos(EnvioMostrado::TModoDatos::modInsercion);

    switch (nuevo) {
    case N::Acuse:
    case N::Retorno:
    case N::Devuelto:
    case N::Recanalizado:
        // Only a re-channelled shipment brings notices; for the other three modes capturas.avisos
        // is empty and that call changes nothing. If there was no shipment to capture, all three
        // lists are empty and the new row stays blank.
        escribe(envios, capturas.envio);
        escribe(m.tbEnvAvisos, capturas.avisos);
        escribe(m.tbEnvRef, capturas.referencias);
        break;
    case N::RegistroNoImportado:
        copiaRegistroNoImportado(registroNoImportado());
        break;
    case N::Recogida:
        m_propio.preparaEnvioRecogida();
        break;
    case N::Vacio:
        break;
    }

    // Runs after the mode's own values are in place, so the checks on existing address and notices
    // take the copied data into account.
    valoresCliente();

    const QString ageCargo = envios.value(u"V_COD_AGE_CARGO"_s).toString();
    CamposEnvio& campos = m_controles.campos;
    // The authorisation is shown only if another agency bears the charge and a customer is set.
    campos.MuestraAutorizacionCargoCliente(ageCargo != SesionActiva.CodAgencia && !envios.value(u"V_COD_CLI"_s).toString().isEmpty());
    const PresentacionEnvio& p = m_presentacion;
    p.cierraTablas(false);
    p.muestraGenEtiqDev();
    p.muestraGenRecogida();
    p.habilitaRecogidaAsociada();
    m_controles.envio.ActualizaIconosAvisos();
    p.muestraImportes();
    m_controles.grabacion.OlvidaValoresPrevios();
    p.habilitaPais();
    p.habilitaRetorno();
    p.configuraFranjaHoraria();
    p.habilitaPagosAduana();

    const QString tipoServ = envios.value(u"V_COD_TIPO_SERV"_s).toString();
    // The lookup is done first and its result tested next. A service type marked for return
    // switches the shipment's flag on; an unmarked one leaves the flag as it was, including a
    // value copied from the source.
    if (const std::optional<core::Variant> retorno = buscaEn(abierta(c.tbConsTipoServ), u"V_COD"_s, tipoServ, u"B_RETORNO"_s);
        !tipoServ.isEmpty() && retorno && retorno->toBool())
        envios.setValue(u"B_RETORNO"_s, true);

    p.muestraDescripciones(false);
    m_propio.marcaAnulado(false);
    p.muestraTipoAsociado();
    p.muestraSegundasDir();
    p.activaEdicion(true);
    p.muestraPendienteValidar();
    p.muestraModificacionDestinatario();
    p.muestraCambioFechaCliente();
    m_controles.estados.HabilitaNuevoEstado();
    p.configuraPestanas();

    cabecera.bRecAsoc->setEnabled(!cabecera.cdbeCodRecAsoc->text().isEmpty());

    campos.HintAgenciaDestino(envios.value(u"V_COD_AGE_DES"_s).toString());
    campos.HintAgenciaCargo(ageCargo);
    campos.HintAgenciaOrigen(envios.value(u"V_COD_AGE_ORI"_s).toString());
    p.calculaKmsDestino();
    const MemTable& destinos = m.tbEnvDestinos;
    // Filters by the current destination's id when there are several destinations and a row to
    // read, and by 0 in any other case.
    m_controles.envio.Documentacion().FiltraDocumentosDestino(
        m_pagina.modelo.DestinosMultiples() && destinos.isActive() && !destinos.isEmpty() ? destinos.value(u"I_ID"_s).toInt() : 0);
    p.muestraEstadoActual();
}

// --- captures of an associated service ---

QString PreparacionEnvio::tipoServicioGenerado(Asociado tipo, const QString& tipoOrigen) const
{
    MemTable& variables = abierta(fcdmConsultas->tbConsVarGen);
    // An empty variable counts as not set, so the caller falls back to the next choice.
    const auto variable = [&](const QString& nombre) -> std::optional<QString> {
        const QString valor = datamodule::generalVariable(variables, nombre).toString();
        return valor.isEmpty() ? std::nullopt : std::optional(valor);
    };
    switch (tipo) {
    case Asociado::Acuse:
        return variable(u"ServGenAutoAcu"_s).value_or(tipoOrigen);
    case Asociado::Retorno: {
        // A return has one more source than the others. If type 10 has a row pointing to 24, the
        // result is 24; without that row the general variable decides, and without a variable the
        // type stays 10.
        MemTable& retornos = abierta(fcdmConsultas->tbConsVarGenTipoServRet);
        if (const std::optional<core::Variant> ret = buscaEn(retornos, u"V_COD_TIPO_SERV"_s, tipoOrigen, u"V_COD_TIPO_SERV_RET"_s))
            return ret->toString();
        return variable(u"ServGenAutoRet"_s).value_or(tipoOrigen);
    }
    case Asociado::Devuelto:
        return variable(u"ServGenAutoDev"_s).value_or(tipoOrigen);
    case Asociado::Recanalizado:
        break;
    }
    // Reached only by Recanalizado, whose case breaks out of the switch; that leaves every path
    // with a return.
    return variable(u"ServGenAutoRec"_s).value_or(tipoOrigen);
}

// Returns the table positioned on the customer, or null if the agency is blank or the customer is
// not found. The session's own agency uses the maintenance table and any other the query table.
// Both are shared, so read the row before something else moves it.
MemTable* PreparacionEnvio::LocalizaClienteCargo(const QString& ageCargo, const QString& codCli)
{
    if (ageCargo.isEmpty())
        return nullptr;
    MemTable* clientes = &abierta(fcdmMantenimientos->tbClientes);
    if (ageCargo != SesionActiva.CodAgencia) {
        clientes = &fcdmConsultas->tbConsClientes;
        // The loaded agency is compared before the parameter is overwritten. Rows of another
        // agency are closed and fetched again, while asking twice for the same agency reuses those
        // already loaded.
        if (clientes->isActive() && clientes->param(u"V_COD_AGE"_s).value_or(core::Variant()).toString() != ageCargo)
            clientes->close();
        clientes->setParam(u"V_COD_AGE"_s, ageCargo);
        if (!clientes->isActive())
            clientes->open();
    }
    return clientes->locate(u"V_COD"_s, core::Variant(codCli)) ? clientes : nullptr;
}

// Gives nothing if there is no such customer, no such column or only blanks in it. The code itself
// is returned untrimmed.
std::optional<QString> PreparacionEnvio::codPostalDevolucion(const QString& ageCargo, const QString& codCli) const
{
    const MemTable* cliente = LocalizaClienteCargo(ageCargo, codCli);
    if (!cliente || !cliente->hasField(u"V_CP_DEV"_s))
        return std::nullopt;
    const QString cp = cliente->value(u"V_CP_DEV"_s).toString();
    if (cp.trimmed().isEmpty())
        return std::nullopt;
    return cp;
}

DireccionResuelta PreparacionEnvio::resuelveCodPostal(const QString& codPostal) const
{
    TfcdmConsultas& c = *fcdmConsultas;
    // Comes first because the postal code and street tables are passed to ResuelveDireccion right
    // after it. Only the postal code is supplied; the other parts of the address are left empty.
    m_controles.direcciones.PreparaCallejero();
    return ResuelveDireccion(codPostal, {}, {}, {}, {}, c.tbConsPoblaCP, c.tbConsCallesCP, nullptr);
}

PreparacionEnvio::LugarCodPostal PreparacionEnvio::ResuelveCodPostal(const QString& codPostal) const
{
    const DireccionResuelta r = resuelveCodPostal(codPostal);
    // An agency that is not in the table gives an empty name, not a failure.
    const QString nombre =
        buscaEn(abierta(fcdmConsultas->tbConsAgencias), u"V_COD"_s, r.agencia, u"V_NOM"_s).value_or(core::Variant()).toString();
    return {r.agencia, nombre, r.provincia};
}

TCamposEnvio PreparacionEnvio::destinoCodPostal(const QString& codPostal) const
{
    const LugarCodPostal r = ResuelveCodPostal(codPostal);
    // The town receives the name of the agency found, and the street fields are written as empty
    // so that no part of an older address stays next to the new postal code.
    return {{u"V_COD_AGE_DES"_s, r.agencia}, {u"V_POB_DES"_s, r.nombreAgencia}, {u"V_DIR_DES"_s, QString()},
            {u"V_TIPO_VIA_DES"_s, QString()}, {u"V_NUM_DES"_s, QString()}, {u"V_PISO_DES"_s, QString()},
            {u"V_COD_PRO_DES"_s, r.provincia}};
}

// Chooses the destination in order of preference: the address embedded in the source for a
// returned shipment, then the customer's return postal code, then the source's sender.
void PreparacionEnvio::destinoAsociado(Asociado tipo, TCamposEnvio& campos) const
{
    const MemTable& e = fcdmMantenimientos->tbEnvios;
    const auto origen = [&](const char* campo) { return e.value(QString::fromLatin1(campo)); };
    const auto anade = [&](const QList<std::pair<const char*, core::Variant>>& pares) {
        for (const auto& [campo, valor] : pares)
            campos.append({QString::fromLatin1(campo), valor});
    };
    // Only the returned kind looks in V_CAMPO_4. An address found there decides everything, and
    // the method ends without consulting the customer.
    if (tipo == Asociado::Devuelto)
        if (const std::optional<DireccionCampoLibre> d = DireccionDevolvera(origen("V_CAMPO_4").toString())) {
            // The agency and the province are worked out from the postal code, while the name,
            // street and town are taken as written.
            const DireccionResuelta r = resuelveCodPostal(d->codPostal);
            anade({{"V_NOM_DES", d->nombre}, {"V_TLF_DES", QString()}, {"V_CP_DES", d->codPostal}, {"V_COD_AGE_DES", r.agencia},
                   {"V_POB_DES", d->poblacion}, {"V_DIR_DES", d->direccion}, {"V_TIPO_VIA_DES", QString()},
                   {"V_NUM_DES", QString()}, {"V_PISO_DES", QString()}, {"V_COD_PRO_DES", r.provincia}});
            return;
        }
    const QString ageCargo = origen("V_COD_AGE_CARGO").toString();
    const std::optional<QString> cpDev = codPostalDevolucion(ageCargo, origen("V_COD_CLI").toString());
    // Name and phone come from the sender in both remaining cases; only the postal code depends on
    // whether the customer has one for returns.
    anade({{"V_NOM_DES", origen("V_NOM_ORI")}, {"V_TLF_DES", origen("V_TLF_ORI")},
           {"V_CP_DES", cpDev ? core::Variant(*cpDev) : origen("V_CP_ORI")}});
    if (cpDev) {
        campos += destinoCodPostal(*cpDev);
        return;
    }
    // Without a return postal code the shipment goes to the sender's address, and the agency that
    // bears the charge becomes the destination agency.
    anade({{"V_COD_AGE_DES", ageCargo}, {"V_POB_DES", origen("V_POB_ORI")}, {"V_DIR_DES", origen("V_DIR_ORI")},
           {"V_TIPO_VIA_DES", origen("V_TIPO_VIA_ORI")}, {"V_NUM_DES", origen("V_NUM_ORI")}, {"V_PISO_DES", origen("V_PISO_ORI")},
           {"V_COD_PRO_DES", origen("V_COD_PRO_ORI")}});
}

// Builds the values in memory and changes no shipment row. It reads the current row, so it has to
// run before the tables are emptied.
PreparacionEnvio::Capturas PreparacionEnvio::captura(Asociado tipo) const
{
    Capturas r;
    const MemTable& e = fcdmMantenimientos->tbEnvios;
    if (!e.isActive() || e.isEmpty())
        return r;
    const auto fuente = [&](const QString& campo) { return e.value(campo); };
    TCamposEnvio& c = r.envio;
    c.append({u"V_COD_AGE_CARGO"_s, fuente(u"V_COD_AGE_CARGO"_s)});
    c.append({u"V_COD_TIPO_SERV"_s, tipoServicioGenerado(tipo, fuente(u"V_COD_TIPO_SERV"_s).toString())});
    for (const QString& campo : {u"V_COD_CLI"_s, u"V_COD_CLI_DEP"_s})
        c.append({campo, fuente(campo)});
    // The new shipment starts where the source ended: V_CP_ORI takes the value of V_CP_DES, and so
    // on for each field of the address.
    for (const char* campo : {"V_NOM", "V_TLF", "V_CP", "V_POB", "V_DIR", "V_TIPO_VIA", "V_NUM", "V_PISO", "V_COD_AGE", "V_COD_PRO"}) {
        const QString nombre = QString::fromLatin1(campo);
        c.append({nombre + u"_ORI"_s, fuente(nombre + u"_DES"_s)});
    }
    destinoAsociado(tipo, c);
    c.append({u"V_REF"_s, fuente(u"V_REF"_s)});
    // Links the new shipment to its source through the joined key.
    c.append({u"V_ASOCIADO_RET"_s, codigoEnvio(e)});
    // Re-channelled shipments go through capturaRecanalizado, so the last branch stands for
    // Devuelto alone.
    c.append({u"V_TIPO_ASOC"_s, tipo == Asociado::Acuse ? u"ACU"_s : tipo == Asociado::Retorno ? u"RET"_s : u"DEV"_s});
    // Weights, sizes, piece counts and free fields are carried over only for a returned shipment;
    // the other two kinds leave them unset.
    if (tipo == Asociado::Devuelto)
        for (const QString& campo : {u"F_PESO_ORI"_s, u"F_ALTO_ORI"_s, u"F_ANCHO_ORI"_s, u"F_LARGO_ORI"_s, u"F_PESO_VOLPES"_s,
                                     u"F_ALTO_VOLPES"_s, u"F_ANCHO_VOLPES"_s, u"F_LARGO_VOLPES"_s, u"I_DOC"_s, u"I_PAQ"_s, u"I_BUL"_s,
                                     u"V_CAMPO_1"_s, u"V_CAMPO_2"_s, u"V_CAMPO_3"_s, u"V_CAMPO_4"_s, u"B_CAMPO_5"_s})
            if (e.hasField(campo))
                c.append({campo, fuente(campo)});
    const MemTable& ref = fcdmMantenimientos->tbEnvRef;
    if (ref.isActive() && !ref.isEmpty())
        for (const QString& campo : {u"V_REF_2"_s, u"V_REF_3"_s})
            r.referencias.append({campo, ref.value(campo)});
    return r;
}

PreparacionEnvio::Capturas PreparacionEnvio::capturaRecanalizado() const
{
    Capturas r;
    const MemTable& e = fcdmMantenimientos->tbEnvios;
    if (!e.isActive() || e.isEmpty())
        return r;
    // Copies the whole row except the listed fields. Four of those are then added with new values:
    // service type, origin agency, source key and association type. The rest, such as dates and
    // courier, remain unset.
    r.envio = camposFila(e, excluidosRecanalizado);
    r.envio.append({u"V_COD_TIPO_SERV"_s, tipoServicioGenerado(Asociado::Recanalizado, e.value(u"V_COD_TIPO_SERV"_s).toString())});
    r.envio.append({u"V_COD_AGE_ORI"_s, SesionActiva.CodAgencia});
    r.envio.append({u"V_ASOCIADO_RET"_s, codigoEnvio(e)});
    r.envio.append({u"V_TIPO_ASOC"_s, u"REC"_s});
    // The key columns are left out so that the source's key is not written into the new notice and
    // reference rows.
    r.avisos = camposFila(fcdmMantenimientos->tbEnvAvisos, claveEnvio);
    r.referencias = camposFila(fcdmMantenimientos->tbEnvRef, claveEnvio);
    return r;
}

// --- not-imported records ---

MemTable& PreparacionEnvio::registroNoImportado() const
{
    return loginClienteODepartamento() ? fcdmMantenimientos->tbEnviosNoImpCliDep : fcdmMantenimientos->tbEnviosNoImp;
}

void PreparacionEnvio::copiaRegistroNoImportado(const MemTable& registro)
{
    if (!registro.isActive() || registro.isEmpty())
        return;
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    MemTable& e = m.tbEnvios;
    QStringList campos = camposNoImportados;
    if (loginClienteODepartamento())
        campos.append(u"D_FEC_ENTR"_s);
    for (const QString& campo : campos)
        if (registro.hasField(campo) && e.hasField(campo))
            e.setValue(campo, registro.value(campo));
    // The date is cleared because the new shipment does not take one from the record.
    e.setValue(u"D_FECHA"_s, core::Variant::null());
    // The totals are calculated from values just copied, so they must follow the loop: 1 document
    // and 3 parcels give 4 pieces, and a base of 10 with tax of 2.1 gives a charge of 12.1.
    e.setValue(u"I_BUL"_s, e.value(u"I_DOC"_s).toInt() + e.value(u"I_PAQ"_s).toInt());
    e.setValue(u"F_PORTE_DEB"_s, e.value(u"F_BASE_IMP"_s).toDouble() + e.value(u"F_IMPUESTO"_s).toDouble());
    for (const QString& campo : avisosNoImportados)
        if (registro.hasField(campo) && m.tbEnvAvisos.hasField(campo))
            m.tbEnvAvisos.setValue(campo, registro.value(campo));
    bultosRegistroNoImportado(registro, true);
}

// Adds the record's parcels to the table of parcels to consolidate. With copia the table starts
// empty and takes the parcels as they are; without it the shipment's own rows are loaded first and
// clashing numbers can change.
void PreparacionEnvio::bultosRegistroNoImportado(const MemTable& registro, bool copia)
{
    MemTable& parcelas = fcdmConsultas->tbConsEnviosNoImpBultos;
    // Closing before the parameter is set makes the open fetch the parcels of this record and not
    // keep those of an earlier one.
    parcelas.close();
    parcelas.setParam(u"I_ID_ENV_NO_IMP"_s, registro.value(u"I_ID"_s));
    parcelas.open();
    MemTable& bultos = fcdmMantenimientos->tbEnvBultosConsolidar;
    if (copia) {
        AbreTablaVacia(bultos);
    } else {
        const MemTable& e = fcdmMantenimientos->tbEnvios;
        bultos.close();
        for (const QString& clave : claveEnvio)
            bultos.setParam(clave, e.value(clave));
        bultos.open();
    }
    QStringList campos{u"V_REF"_s, u"V_OBS"_s};
    // Weight and sizes per parcel are taken only in a copy; a merge leaves them out.
    if (copia)
        campos += {u"F_PESO"_s, u"F_ALTO"_s, u"F_ANCHO"_s, u"F_LARGO"_s};
    campos += {u"V_CAMPO_1"_s, u"V_CAMPO_2"_s, u"V_CAMPO_3"_s};
    for (parcelas.first(); !parcelas.eof(); parcelas.next()) {
        QString numero = parcelas.value(u"V_NUM"_s).toString();
        // Renumbers only in a merge, and only if the number is already present and not marked as
        // coming from the file. If 001 and 002 are taken, an incoming 001 becomes 003.
        if (!copia && !parcelas.value(u"B_NUM_FICHERO"_s).toBool() && bultos.find(u"V_BUL"_s, {core::Variant(numero)}))
            numero = primerBultoLibre(bultos);
        bultos.append();
        bultos.setValue(u"V_BUL"_s, numero);
        for (const QString& campo : campos)
            bultos.setValue(campo, parcelas.value(campo));
        bultos.post();
    }
}

// Merges the record into the current shipment. Where texts, codes or times differ the field is
// cleared, differing amounts become 0 and differing flags false, while weights and sizes are
// added. Both tables need a current row, or nothing is changed.
void PreparacionEnvio::FusionaRegistroNoImportado()
{
    const MemTable& r = registroNoImportado();
    MemTable& e = fcdmMantenimientos->tbEnvios;
    if (!r.isActive() || r.isEmpty() || !e.isActive() || e.isEmpty())
        return;
    const auto difiere = [&](const QString& campo) { return !iguales(e.value(campo), r.value(campo)); };
    const envios::PaginaEnvio& pagina = m_controles.envio;
    for (const auto& [campo, codigo] : {std::pair<QString, CampoCodigo*>{u"V_COD_TIPO_SERV"_s, &pagina.CampoTipoServicio(false)},
                                        {u"V_COD_SAL_RUTA"_s, &pagina.CampoSalidaRuta(false)}, {u"V_COD_PAIS"_s, &pagina.CampoPais(false)}})
        if (difiere(campo)) {
            e.setValue(campo, core::Variant::null());
            // The description shown beside the field belongs to the code just removed, so it is
            // cleared as well.
            codigo->descripcion()->clear();
        }
    for (const char* bloque : {"_ORI", "_DES"})
        for (const char* campo : {"V_NOM", "V_TIPO_VIA", "V_DIR", "V_NUM", "V_PISO", "V_POB", "V_CP", "V_TLF"}) {
            const QString nombre = QString::fromLatin1(campo) + QString::fromLatin1(bloque);
            if (difiere(nombre))
                e.setValue(nombre, core::Variant::null());
        }
    for (const QString& campo : {u"V_OBS"_s, u"V_COD_REP"_s, u"V_REF"_s, u"V_PERS_CONTACTO"_s, u"V_FRANJA_HORARIA"_s})
        if (difiere(campo))
            e.setValue(campo, core::Variant::null());
    // The margin absorbs rounding in decimals. Amounts of 20 and 20 remain 20, but 20 and 35
    // become 0 and are not added together.
    for (const QString& campo : {u"F_REEMBOLSO"_s, u"F_VALOR"_s, u"F_COB_CLI"_s})
        if (std::abs(e.value(campo).toDouble() - r.value(campo).toDouble()) > 1e-9)
            e.setValue(campo, 0.0);
    // A flag stays true only if it is true on both sides.
    for (const QString& campo : {u"B_SABADO"_s, u"B_RETORNO"_s, u"B_GEST_ORI"_s, u"B_GEST_DES"_s, u"B_ANULADO"_s, u"B_ACUSE"_s,
                                 u"B_PORTE_DEB_CLI"_s})
        if (e.value(campo).toBool() != r.value(campo).toBool())
            e.setValue(campo, false);
    // The record comes from one of two tables depending on the login, so the column is checked
    // before it is compared.
    for (const QString& campo : {u"SD_HORA_ENV_INI"_s, u"SD_HORA_ENV_FIN"_s, u"D_FEC_ENTR"_s})
        if (r.hasField(campo) && difiere(campo))
            e.setValue(campo, core::Variant::null());
    // Added whether or not the values differ: weights of 2.5 and 1.5 give 4. Running the merge
    // twice would therefore count the record twice.
    for (const QString& campo : {u"F_PESO_ORI"_s, u"F_ALTO_ORI"_s, u"F_ANCHO_ORI"_s, u"F_LARGO_ORI"_s})
        e.setValue(campo, e.value(campo).toDouble() + r.value(campo).toDouble());

    bultosRegistroNoImportado(r, false);
    // Read after the parcels have been added, so new numbers count too. With a highest number of 5
    // and I_BUL at 3, the shipment becomes 0 documents, 5 parcels and 5 pieces; if I_BUL is
    // already 5 or more, the counts stay as they are.
    const int mayor = std::max(mayorBulto(fcdmMantenimientos->tbEnvBultos), mayorBulto(fcdmMantenimientos->tbEnvBultosConsolidar));
    if (mayor > e.value(u"I_BUL"_s).toInt()) {
        e.setValue(u"I_DOC"_s, 0);
        e.setValue(u"I_PAQ"_s, mayor);
        e.setValue(u"I_BUL"_s, mayor);
    }
}

// --- customer defaults ---

void PreparacionEnvio::valoresCliente()
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    MemTable* cliente = nullptr;
    // Besides giving a yes or no, the search for a customer login leaves tbClientes on the right
    // row for the loads below. A department login relies on the current row of its table.
    const auto encontrado = [&]() -> bool {
        if (SesionActiva.TipoLogin == LoginKind::Customer) {
            const QString codCli = m_controles.envio.CampoCliente().codigo()->text();
            return m.tbClientes.isActive() && m.tbClientes.locate(u"V_COD"_s, core::Variant(codCli));
        }
        return m.tbCliDep.isActive() && !m.tbCliDep.isEmpty();
    };
    // Other kinds of login leave here, so they get neither the customer's data nor the
    // preferences.
    if (SesionActiva.TipoLogin == LoginKind::Customer)
        cliente = &m.tbClientes;
    else if (SesionActiva.TipoLogin == LoginKind::Department)
        cliente = &m.tbCliDep;
    else
        return;
    // The confirmation is evaluated first, and the customer is looked up only if the address may
    // be written.
    if (m_controles.campos.ConfirmaSobrescribirDireccion(QString(), false) && encontrado())
        m_controles.campos.CargaOrigenCliente(cliente, false);
    if (m_controles.avisos.CompruebaAvisosVacios() && encontrado())
        m_propio.cargaAvisosCliente(cliente, false);
    // Applied last and only in the plain shipment mode, so stored preferences replace what the
    // customer's data has set.
    if (m_pagina.modelo.ModoApertura() == TModoApertura::moaEnvio)
        preferenciasEnvio();
}

void PreparacionEnvio::preferenciasEnvio()
{
    const MemTable& p = fcdmMantenimientos->tbPrefEnvios;
    if (!p.isActive() || p.isEmpty())
        return;
    MemTable& e = fcdmMantenimientos->tbEnvios;
    // An empty preference leaves the shipment's value alone.
    for (const QString& campo : {u"V_COD_TIPO_SERV"_s, u"V_REF"_s, u"V_NOM_ORI"_s, u"V_OBS"_s})
        if (!p.value(campo).toString().isEmpty())
            e.setValue(campo, p.value(campo));
    // Zero means no preference. A stored 3 sets no documents, 3 parcels and 3 pieces, which keeps
    // the total equal to the sum of both counts.
    if (const int bultos = p.value(u"I_BUL"_s).toInt(); bultos != 0) {
        e.setValue(u"I_DOC"_s, 0);
        e.setValue(u"I_PAQ"_s, bultos);
        e.setValue(u"I_BUL"_s, bultos);
    }
    // A weight or cash amount of practically zero also counts as not set, so it never erases a
    // value already in the row.
    for (const QString& campo : {u"F_PESO_ORI"_s, u"F_REEMBOLSO"_s})
        if (std::abs(p.value(campo).toDouble()) > 1e-9)
            e.setValue(campo, p.value(campo));
}
