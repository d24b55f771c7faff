/*
 * Reacts to what the user types or picks in a shipment's destination fields, writes it to the row
 * being edited and updates the fields that depend on it. Conecta ties the controls to exit and
 * list-button handlers, which look the code up, store it and then run the follow-up effects. The
 * mode of the form decides whether the row is the shipment's or the current extra destination's.
 * The form's strContenido text is shared state: the service type and route exits compare against
 * it to skip an unchanged field, and list handlers update it after a choice. Effects on other
 * fields leave through the Contexto callbacks.
 */
#include "shipments/form/CamposDestinoEnvio.h"

#include "data/LookupOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbFormatos.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/TextEdit.h"
#include "framework/forms/ReglasCampos.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaDatosEnvio.h"
#include "shipments/form/PaginaDocumentos.h"
#include "shipments/form/PaginaEnvio.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace reglascampos;
using dataset::MemTable;

namespace {

} // namespace

// The service type filter is kept as a reference, not copied, so the caller's string must outlive
// this object; in return a later change to it is picked up by the next lookup.
CamposDestinoEnvio::CamposDestinoEnvio(ContextoPagina<EnvioMostrado>& contexto, envios::PaginaEnvio& pagina,
                                       const QString& filtroTiposServicio, Contexto propio)
    : m_form(contexto.ventana), m_envio(contexto.modelo), m_pagina(pagina), m_filtroTiposServicio(filtroTiposServicio),
      m_propio(std::move(propio))
{
}

MemTable& CamposDestinoEnvio::envios() const
{
    return m_envio.Mantenimientos().tbEnvios;
}

MemTable& CamposDestinoEnvio::destinos() const
{
    return m_envio.Mantenimientos().tbEnvDestinos;
}

bool CamposDestinoEnvio::modoDestinos() const
{
    return m_envio.DestinosMultiples();
}

// The mode is asked on each call, so a handler that uses the result several times takes the
// reference once and works on the same table to its end.
MemTable& CamposDestinoEnvio::filaDestino() const
{
    return modoDestinos() ? destinos() : envios();
}

QString CamposDestinoEnvio::contenido() const
{
    return m_form.strContenido();
}

void CamposDestinoEnvio::setContenido(const QString& texto)
{
    m_form.setStrContenido(texto);
}

// The connections capture this object but are tied to the form, so they end with the form and not
// with this object. It therefore has to live as long as the controls can still emit. A second call
// would connect the handlers again.
void CamposDestinoEnvio::Conecta()
{
    // The inner lambdas copy the two member pointers, because the parameters are gone by the time
    // a signal arrives.
    const auto codigo = [this](CampoCodigo& campo, void (CamposDestinoEnvio::*salida)(), void (CamposDestinoEnvio::*lista)()) {
        ConectaCodigo(m_form, *campo.codigo(), [this, salida] { (this->*salida)(); }, [this, lista] { (this->*lista)(); });
    };
    // Service type and route share one handler between the shipment's control and the extra
    // destination's, because the handler asks for the mode itself. Destination branch and country
    // get a handler for each control instead, with the table fixed by a flag.
    for (bool d : {false, true})
        codigo(m_pagina.CampoTipoServicio(d), &CamposDestinoEnvio::bebdCodTipoServExit, &CamposDestinoEnvio::bebdCodTipoServPropertiesButtonClick);
    for (bool d : {false, true})
        codigo(m_pagina.CampoSalidaRuta(d), &CamposDestinoEnvio::bebdCodSalRutaExit, &CamposDestinoEnvio::bebdCodSalRutaPropertiesButtonClick);
    codigo(m_pagina.CampoAgenciaOrigen(), &CamposDestinoEnvio::bebdCodAgeOriExit, &CamposDestinoEnvio::bebdCodAgeOriPropertiesButtonClick);
    codigo(m_pagina.CampoAgenciaDestino(), &CamposDestinoEnvio::bebdCodAgeDesExit, &CamposDestinoEnvio::bebdCodAgeDesPropertiesButtonClick);
    codigo(m_pagina.CampoAgenciaDestino(true), &CamposDestinoEnvio::bebdCodAgeDesDestinosExit,
           &CamposDestinoEnvio::bebdCodAgeDesDestinosPropertiesButtonClick);
    codigo(m_pagina.CampoPais(false), &CamposDestinoEnvio::bebdCodPaisExit, &CamposDestinoEnvio::bebdCodPaisPropertiesButtonClick);
    codigo(m_pagina.CampoPais(true), &CamposDestinoEnvio::bebdCodPaisDestinosExit, &CamposDestinoEnvio::bebdCodPaisDestinosPropertiesButtonClick);

    envios::PaginaDatosEnvio& datos = m_pagina.Datos();
    // The edit is passed along because one handler serves both fields and must know which was
    // left; d is copied into the lambda so that it still names the right table later.
    for (const bool d : {false, true})
        for (widgets::TextEdit* e : {datos.cdbeDoc(d), datos.cdbePaq(d)})
            QObject::connect(e, &widgets::TextEdit::exited, &m_form, [this, e, d] {
                TfFormBase::EjecutaComando([&] { d ? cdbeDocDestinosExit(e) : cdbeDocExit(e); });
            });
    for (const bool d : {false, true})
        for (widgets::CurrencyEdit* e : {datos.cedbImpuesto(d), datos.cedbBaseImp(d)})
            QObject::connect(e, &widgets::CurrencyEdit::exited, &m_form, [this, d] {
                TfFormBase::EjecutaComando([&] { d ? cedbImpuestoDestinosExit() : cedbImpuestoExit(); });
            });
    for (widgets::CurrencyEdit* e : {datos.cedbAnticipo(), datos.cedbCobCli(false), datos.cedbValor(false), datos.cedbReembolso(false),
                                     datos.cedbValor(true), datos.cedbCobCli(true), datos.cedbReembolso(true)}) {
        // The value shown changes when the user types and when the row or its field changes.
        QObject::connect(e, &QLineEdit::textChanged, &m_form, [this, e] { cedbAnticipoPropertiesChange(e); });
    }
    // The toggled signal also fires when the code or a row change sets the box, so the colour
    // follows the data as well as the user's clicks.
    for (QCheckBox* c : {m_pagina.chbdbEnvRevision(), datos.chbdbPorteDebCli(), datos.chbdbGestOri(), datos.chbdbGestDes(false),
                         datos.chbdbGestDes(true), datos.chbdbAcuse(false), datos.chbdbAcuse(true), datos.chbdbRetorno(false),
                         datos.chbdbRetorno(true), datos.chbdbSabado(false), datos.chbdbSabado(true)})
        QObject::connect(c, &QCheckBox::toggled, &m_form, [this, c] { PintaMarcaAtencion(c); });
}

// --- service type and route exit ---

QString CamposDestinoEnvio::filtroTiposServicio() const
{
    QString filtro = u"B_ACTIVO = True"_s;
    if (!m_filtroTiposServicio.isEmpty())
        filtro += u" and "_s + m_filtroTiposServicio;
    return filtro;
}

// The order matters: the documents sheet is configured first, and its visibility is asked
// afterwards, because that answer decides whether unsaved documents go. Without a current extra
// destination the id passed is 0, which stands for the shipment itself.
void CamposDestinoEnvio::trasCambioDestino(bool hayDestino, const MemTable& fila)
{
    m_propio.pagosAduana();
    envios::PaginaDocumentos& documentos = m_pagina.Documentacion();
    documentos.ConfiguraTabDocumentos();
    if (!documentos.PestanaDocumentosVisible())
        m_propio.borraDocumentos(hayDestino ? fila.value(u"I_ID"_s).toInt() : 0);
}

// Reads the current record of tbConsTipoServ, so the caller must have just looked the type up and
// must not yet have moved or refiltered that table.
void CamposDestinoEnvio::efectosTipoServicio()
{
    const bool enDestinos = modoDestinos();
    MemTable& fila = filaDestino();
    TfcdmConsultas& c = m_envio.Consultas();
    const MemTable& tipo = c.tbConsTipoServ;
    const bool hayDestinos = enDestinos && destinos().isActive() && !destinos().isEmpty();

    // A type with its own route exit overrides the one in the row. The code is then validated like
    // a typed one, which fills in the description beside it; a type without one leaves the row's
    // route as it was.
    if (const QString salida = Texto(tipo, u"V_COD_SAL_RUTA"_s); !salida.isEmpty()) {
        Escribe(fila, u"V_COD_SAL_RUTA"_s, salida);
        ValidaCodigoTabla(c.tbConsSalRuta, &fila, {core::Variant(Texto(fila, u"V_COD_SAL_RUTA"_s))}, u"V_COD"_s, QString(), true,
                          {u"V_COD"_s}, {u"V_COD_SAL_RUTA"_s}, {m_pagina.CampoSalidaRuta(enDestinos).descripcion()}, {u"V_DES"_s});
    }
    // The country can be entered for an international type and is emptied for the others. The
    // international case also empties the row's V_COD_PRO (V_COD_PRO_DES in the shipment) before
    // trasCambioDestino, so that the customs callback already sees the new value.
    const bool internacional = Marca(tipo, u"B_INTERNACIONAL"_s);
    CampoCodigo& pais = m_pagina.CampoPais(enDestinos);
    pais.setHabilitado(internacional);
    if (internacional) {
        Escribe(fila, enDestinos ? u"V_COD_PRO"_s : u"V_COD_PRO_DES"_s, QString());
        m_pagina.edKmsCanDes()->setText(u"0"_s);
        trasCambioDestino(hayDestinos, fila);
    } else if (!enDestinos || hayDestinos) {
        Escribe(fila, u"V_COD_PAIS"_s, QString());
        pais.descripcion()->clear();
    }
    // A type that implies a return ticks the flag and locks the box, so the user can't take it off
    // while the type stands. cambioTipoServicio opens the lock again before the next type is
    // applied.
    if (Marca(tipo, u"B_RETORNO"_s)) {
        m_pagina.Datos().chbdbRetorno(enDestinos)->setEnabled(false);
        if (!enDestinos || hayDestinos)
            Escribe(fila, u"B_RETORNO"_s, true);
    }
    // This just hands over the two switches. The time window's rule depends on them, so the
    // handlers call reglaFranja after this and not before.
    m_propio.franjasServicio(Marca(tipo, u"B_FRANJA_HORARIA"_s), Marca(tipo, u"B_HORARIO"_s));
}

// Without a type the country field is closed and both time-window switches go off, but the values
// already in the row are not touched.
void CamposDestinoEnvio::sinTipoServicio()
{
    m_pagina.CampoPais(modoDestinos()).setHabilitado(false);
    m_propio.franjasServicio(false, false);
}

// The unlock has to come first: efectosTipoServicio may lock the return box again, and unlocking
// afterwards would undo that.
void CamposDestinoEnvio::cambioTipoServicio(bool enDestinos, const QString& tipo)
{
    m_pagina.Datos().chbdbRetorno(enDestinos)->setEnabled(true);
    if (!tipo.isEmpty())
        efectosTipoServicio();
    else
        sinTipoServicio();
}

// The lookup writes the code and description to the row, and the edit is then reloaded from the
// row, so the effects work with the code that was stored and not with the raw text. An emptied
// field goes the same way and ends in sinTipoServicio.
void CamposDestinoEnvio::bebdCodTipoServExit()
{
    const bool enDestinos = modoDestinos();
    CampoCodigo& campo = m_pagina.CampoTipoServicio(enDestinos);
    widgets::ButtonEdit* edit = campo.codigo();
    if (edit->text() == contenido())
        return;
    MemTable& tipos = m_envio.Consultas().tbConsTipoServ;
    MemTable& fila = filaDestino();
    ValidaCodigoTabla(tipos, &fila, {core::Variant(edit->text())}, u"V_COD"_s, filtroTiposServicio(), false, {u"V_COD"_s},
                      {u"V_COD_TIPO_SERV"_s}, {campo.descripcion()}, {u"V_DES"_s});
    edit->setText(Texto(fila, u"V_COD_TIPO_SERV"_s));
    cambioTipoServicio(enDestinos, edit->text());
    m_propio.reglaFranja();
    // tbConsTipoServ is shared, and a filter left on it would hide inactive types from other
    // searches, such as the one that sets up the time window for an existing shipment. It is
    // cleared last because the effects above read the table's current record.
    tipos.setFiltered(false);
    tipos.setFilter(QString());
}

// Picking the code the field already had skips the effects but still runs the window rule. The
// filter is cleared after a cancelled list too.
void CamposDestinoEnvio::bebdCodTipoServPropertiesButtonClick()
{
    const bool enDestinos = modoDestinos();
    CampoCodigo& campo = m_pagina.CampoTipoServicio(enDestinos);
    MemTable& tipos = m_envio.Consultas().tbConsTipoServ;
    MemTable& fila = filaDestino();
    if (EjecutaLista(u"TfManConsTipoServ"_s, &fila, {u"V_COD"_s}, {u"V_COD_TIPO_SERV"_s}, {u"V_DES"_s}, {campo.descripcion()}, u"V_DES"_s,
                     filtroTiposServicio(), false)) {
        widgets::ButtonEdit* edit = campo.codigo();
        edit->setText(Texto(fila, u"V_COD_TIPO_SERV"_s));
        if (edit->text() != contenido())
            cambioTipoServicio(enDestinos, edit->text());
        m_propio.reglaFranja();
        // Recording the chosen code makes the exit that follows see an unchanged field, so the
        // lookup and its effects don't run twice.
        setContenido(edit->text());
    }
    tipos.setFiltered(false);
    tipos.setFilter(QString());
}

// Unlike the service type, a route exit has no further effects, so the lookup's own writes to the
// row and the description are enough.
void CamposDestinoEnvio::bebdCodSalRutaExit()
{
    CampoCodigo& campo = m_pagina.CampoSalidaRuta(modoDestinos());
    if (campo.codigo()->text() == contenido())
        return;
    MemTable& fila = filaDestino();
    ValidaCodigoTabla(m_envio.Consultas().tbConsSalRuta, &fila, {core::Variant(campo.codigo()->text())}, u"V_COD"_s, QString(), true,
                      {u"V_COD"_s}, {u"V_COD_SAL_RUTA"_s}, {campo.descripcion()}, {u"V_DES"_s});
}

void CamposDestinoEnvio::bebdCodSalRutaPropertiesButtonClick()
{
    CampoCodigo& campo = m_pagina.CampoSalidaRuta(modoDestinos());
    if (EjecutaLista(u"TfManConsSalRuta"_s, &filaDestino(), {u"V_COD"_s}, {u"V_COD_SAL_RUTA"_s}, {u"V_DES"_s}, {campo.descripcion()},
                     u"V_DES"_s, QString(), true))
        setContenido(campo.codigo()->text());
}

// --- branches ---

ReglaAgencia CamposDestinoEnvio::reglaAgencia(bool origen, bool enDestinos) const
{
    // The column depends on both flags: origin gives V_COD_AGE_ORI, an extra destination V_COD_AGE
    // and the shipment's destination V_COD_AGE_DES. The table depends on enDestinos alone, so
    // origen must come with enDestinos false, or the origin's column would be sought in the extra
    // destinations. The table is passed as a function, which lets the rule fetch it when it needs
    // it.
    CampoCodigo& campo = origen ? m_pagina.CampoAgenciaOrigen() : m_pagina.CampoAgenciaDestino(enDestinos);
    return ReglaAgencia({m_form, m_envio.Consultas().tbConsAgencias, [this, enDestinos]() -> MemTable& { return enDestinos ? destinos() : envios(); },
                         origen ? u"V_COD_AGE_ORI"_s : enDestinos ? u"V_COD_AGE"_s : u"V_COD_AGE_DES"_s, campo.codigo(), campo.descripcion(),
                         QString::fromUtf16(enDestinos ? AgenciasActivasTexto : AgenciasActivas)});
}

// The hint is set from the stored code even if nothing changed, so it agrees with the row after
// each exit.
void CamposDestinoEnvio::bebdCodAgeOriExit()
{
    reglaAgencia(true, false).Salida();
    m_propio.hintOrigen(Texto(envios(), u"V_COD_AGE_ORI"_s));
}

void CamposDestinoEnvio::bebdCodAgeOriPropertiesButtonClick()
{
    ReglaAgencia regla = reglaAgencia(true, false);
    if (regla.Lista())
        setContenido(regla.Codigo());
    m_propio.hintOrigen(regla.Codigo());
}

// The row's V_COD_PRO or V_COD_PRO_DES is emptied before trasCambioDestino, whose callbacks then
// work on the new state. The current id is used just for an open, non-empty table of extra
// destinations.
void CamposDestinoEnvio::cambioAgenciaDestino(bool enDestinos)
{
    MemTable& fila = enDestinos ? destinos() : envios();
    Escribe(fila, enDestinos ? u"V_COD_PRO"_s : u"V_COD_PRO_DES"_s, QString());
    trasCambioDestino(enDestinos && fila.isActive() && !fila.isEmpty(), fila);
}

// Salida yields no value, false or true; the first two both mean there is no change to carry on,
// so value_or(false) folds them together. The hint is refreshed in all three cases.
void CamposDestinoEnvio::salidaAgenciaDestino(bool enDestinos)
{
    ReglaAgencia regla = reglaAgencia(false, enDestinos);
    if (regla.Salida().value_or(false))
        cambioAgenciaDestino(enDestinos);
    m_propio.hintDestino(regla.Codigo());
}

// A cancelled list or the same branch chosen again leaves the row's dependent fields and the
// recorded text alone.
void CamposDestinoEnvio::listaAgenciaDestino(bool enDestinos)
{
    ReglaAgencia regla = reglaAgencia(false, enDestinos);
    if (regla.Lista() && regla.Cambiado()) {
        cambioAgenciaDestino(enDestinos);
        setContenido(regla.Codigo());
    }
    m_propio.hintDestino(regla.Codigo());
}

void CamposDestinoEnvio::bebdCodAgeDesExit()
{
    salidaAgenciaDestino(false);
}

void CamposDestinoEnvio::bebdCodAgeDesPropertiesButtonClick()
{
    listaAgenciaDestino(false);
}

void CamposDestinoEnvio::bebdCodAgeDesDestinosExit()
{
    salidaAgenciaDestino(true);
}

void CamposDestinoEnvio::bebdCodAgeDesDestinosPropertiesButtonClick()
{
    listaAgenciaDestino(true);
}

// --- country ---

ReglaPais CamposDestinoEnvio::reglaPais(bool enDestinos) const
{
    // The rule is also given the destination's branch column and its description, since a country
    // brings its branch with it. Both must belong to the same table as the country, which is why
    // enDestinos selects all of them together.
    CampoCodigo& campo = m_pagina.CampoPais(enDestinos);
    TfcdmConsultas& c = m_envio.Consultas();
    return ReglaPais({m_form, c.tbConsPaises, c.tbConsAgencias, [this, enDestinos]() -> MemTable& { return enDestinos ? destinos() : envios(); },
                      campo.codigo(), campo.descripcion(), enDestinos ? u"V_COD_AGE"_s : u"V_COD_AGE_DES"_s,
                      m_pagina.CampoAgenciaDestino(enDestinos).descripcion()});
}

void CamposDestinoEnvio::bebdCodPaisExit()
{
    reglaPais(false).Salida();
}

void CamposDestinoEnvio::bebdCodPaisPropertiesButtonClick()
{
    reglaPais(false).Lista();
}

void CamposDestinoEnvio::bebdCodPaisDestinosExit()
{
    reglaPais(true).Salida();
}

void CamposDestinoEnvio::bebdCodPaisDestinosPropertiesButtonClick()
{
    reglaPais(true).Lista();
}

// --- sums and attention ---

void CamposDestinoEnvio::sumaBultos(MemTable& fila)
{
    // I_BUL is derived and not typed: I_DOC 2 and I_PAQ 3 give 5, and an empty count is taken as
    // 0. A row that can't be edited is left before setValue is reached.
    if (!Editable(fila))
        return;
    const auto entero = [&](const QString& c) { return fila.value(c).isEmpty() ? 0 : fila.value(c).toInt(); };
    fila.setValue(u"I_BUL"_s, entero(u"I_DOC"_s) + entero(u"I_PAQ"_s));
}

// A blank field is stored as 0 before the sum, so the total is built from the row and not from the
// text. An edit other than the I_PAQ one is taken to be I_DOC, so a further field here would need
// its own case.
void CamposDestinoEnvio::cdbeDocExit(widgets::TextEdit* editado)
{
    if (editado->text().trimmed().isEmpty())
        Escribe(envios(), editado == m_pagina.Datos().cdbePaq(false) ? u"I_PAQ"_s : u"I_DOC"_s, 0);
    sumaBultos(envios());
}

void CamposDestinoEnvio::cdbeDocDestinosExit(widgets::TextEdit* editado)
{
    if (editado->text().trimmed().isEmpty())
        Escribe(destinos(), editado == m_pagina.Datos().cdbePaq(true) ? u"I_PAQ"_s : u"I_DOC"_s, 0);
    sumaBultos(destinos());
}

// The table is fixed by the control that was left, not by the mode; the handler for the extra
// destinations does the same with its own table.
void CamposDestinoEnvio::cedbImpuestoExit()
{
    SumaPorteDebido(envios());
}

void CamposDestinoEnvio::cedbImpuestoDestinosExit()
{
    SumaPorteDebido(destinos());
}

// Gets the editor as a parameter because one handler colours all the amount fields connected in
// Conecta.
void CamposDestinoEnvio::cedbAnticipoPropertiesChange(widgets::CurrencyEdit* editor)
{
    PintaImporte(*editor);
}

void CamposDestinoEnvio::PintaMarcaAtencion(QCheckBox* marca)
{
    PintaMarca(*marca);
}
