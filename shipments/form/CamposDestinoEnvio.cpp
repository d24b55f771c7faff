#include "shipments/form/CamposDestinoEnvio.h"

#include "data/LookupOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/base/gorbFormatos.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/CamposEnvioComun.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaDatosEnvio.h"
#include "shipments/form/PaginaDocumentos.h"
#include "shipments/form/PaginaEnvio.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace camposenvio;
using dataset::MemTable;

namespace {

const QString filtroAgenciasActivas = u"B_ACTIVA = True"_s;
const QString filtroAgenciasActivasTexto = u"B_ACTIVA = 'True'"_s;

// Red while it asks for attention, also while browsing; else each colour group's own colour (a
// disabled control keeps its disabled one).
void pintaAtencion(QWidget* w, QPalette::ColorRole papel, bool atencion)
{
    QPalette paleta = w->palette();
    const QPalette propia = QApplication::palette(w);
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        paleta.setColor(g, papel, atencion ? QColor(Qt::red) : propia.color(g, papel));
    w->setPalette(paleta);
}

} // namespace

CamposDestinoEnvio::CamposDestinoEnvio(ContextoPaginaEnvio& contexto, PaginaEnvio& pagina, const QString& filtroTiposServicio,
                                       Contexto propio)
    : m_form(contexto.formulario), m_envio(contexto.envio), m_pagina(pagina), m_filtroTiposServicio(filtroTiposServicio),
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

void CamposDestinoEnvio::Conecta()
{
    const auto codigo = [this](CampoCodigo& campo, void (CamposDestinoEnvio::*salida)(), void (CamposDestinoEnvio::*lista)()) {
        ConectaCodigo(m_form, *campo.codigo(), [this, salida] { (this->*salida)(); }, [this, lista] { (this->*lista)(); });
    };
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

    PaginaDatosEnvio& datos = m_pagina.Datos();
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

void CamposDestinoEnvio::trasCambioDestino(bool hayDestino, const MemTable& fila)
{
    m_propio.pagosAduana();
    PaginaDocumentos& documentos = m_pagina.Documentacion();
    documentos.ConfiguraTabDocumentos();
    if (!documentos.TabDocumentosVisible())
        m_propio.borraDocumentos(hayDestino ? fila.value(u"I_ID"_s).toInt() : 0);
}

void CamposDestinoEnvio::efectosTipoServicio()
{
    const bool enDestinos = modoDestinos();
    MemTable& fila = filaDestino();
    TfcdmConsultas& c = m_envio.Consultas();
    const MemTable& tipo = c.tbConsTipoServ;
    const bool hayDestinos = enDestinos && destinos().isActive() && !destinos().isEmpty();

    if (const QString salida = Texto(tipo, u"V_COD_SAL_RUTA"_s); !salida.isEmpty()) {
        Escribe(fila, u"V_COD_SAL_RUTA"_s, salida);
        ValidaCodigoTabla(c.tbConsSalRuta, &fila, {core::Variant(Texto(fila, u"V_COD_SAL_RUTA"_s))}, u"V_COD"_s, QString(), true,
                          {u"V_COD"_s}, {u"V_COD_SAL_RUTA"_s}, {m_pagina.CampoSalidaRuta(enDestinos).descripcion()}, {u"V_DES"_s});
    }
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
    if (Marca(tipo, u"B_RETORNO"_s)) {
        m_pagina.Datos().chbdbRetorno(enDestinos)->setEnabled(false);
        if (!enDestinos || hayDestinos)
            Escribe(fila, u"B_RETORNO"_s, true);
    }
    m_propio.franjasServicio(Marca(tipo, u"B_FRANJA_HORARIA"_s), Marca(tipo, u"B_HORARIO"_s));
}

void CamposDestinoEnvio::sinTipoServicio()
{
    m_pagina.CampoPais(modoDestinos()).setHabilitado(false);
    m_propio.franjasServicio(false, false);
}

void CamposDestinoEnvio::cambioTipoServicio(bool enDestinos, const QString& tipo)
{
    m_pagina.Datos().chbdbRetorno(enDestinos)->setEnabled(true);
    if (!tipo.isEmpty())
        efectosTipoServicio();
    else
        sinTipoServicio();
}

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
    tipos.setFiltered(false);
    tipos.setFilter(QString());
}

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
        setContenido(edit->text());
    }
    tipos.setFiltered(false);
    tipos.setFilter(QString());
}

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

void CamposDestinoEnvio::bebdCodAgeOriExit()
{
    CampoCodigo& campo = m_pagina.CampoAgenciaOrigen();
    widgets::ButtonEdit* edit = campo.codigo();
    const QString codigo = CodigoAgencia(edit->text());
    Escribe(envios(), u"V_COD_AGE_ORI"_s, codigo);
    edit->setText(codigo);
    if (edit->text() != contenido())
        ValidaCodigoTabla(m_envio.Consultas().tbConsAgencias, &envios(), {core::Variant(codigo)}, u"V_COD"_s, filtroAgenciasActivas, true,
                          {u"V_COD"_s}, {u"V_COD_AGE_ORI"_s}, {campo.descripcion()}, {u"V_NOM"_s});
    m_propio.hintOrigen(Texto(envios(), u"V_COD_AGE_ORI"_s));
}

void CamposDestinoEnvio::bebdCodAgeOriPropertiesButtonClick()
{
    CampoCodigo& campo = m_pagina.CampoAgenciaOrigen();
    if (EjecutaLista(u"TfManConsAgencias"_s, &envios(), {u"V_COD"_s}, {u"V_COD_AGE_ORI"_s}, {u"V_NOM"_s}, {campo.descripcion()}, u"V_NOM"_s,
                     filtroAgenciasActivas, true))
        setContenido(campo.codigo()->text());
    m_propio.hintOrigen(campo.codigo()->text());
}

void CamposDestinoEnvio::cambioAgenciaDestino(bool enDestinos)
{
    MemTable& fila = enDestinos ? destinos() : envios();
    Escribe(fila, enDestinos ? u"V_COD_PRO"_s : u"V_COD_PRO_DES"_s, QString());
    trasCambioDestino(enDestinos && fila.isActive() && !fila.isEmpty(), fila);
}

void CamposDestinoEnvio::salidaAgenciaDestino(bool enDestinos, const QString& filtro)
{
    const QString campoAgencia = enDestinos ? u"V_COD_AGE"_s : u"V_COD_AGE_DES"_s;
    MemTable& fila = enDestinos ? destinos() : envios();
    CampoCodigo& campo = m_pagina.CampoAgenciaDestino(enDestinos);
    widgets::ButtonEdit* edit = campo.codigo();
    const QString codigo = CodigoAgencia(edit->text());
    Escribe(fila, campoAgencia, codigo);
    edit->setText(codigo);
    if (edit->text() != contenido()) {
        ValidaCodigoTabla(m_envio.Consultas().tbConsAgencias, &fila, {core::Variant(codigo)}, u"V_COD"_s, filtro, true, {u"V_COD"_s},
                          {campoAgencia}, {campo.descripcion()}, {u"V_NOM"_s});
        edit->setText(Texto(fila, campoAgencia));
        if (edit->text() != contenido())
            cambioAgenciaDestino(enDestinos);
    }
    m_propio.hintDestino(edit->text());
}

void CamposDestinoEnvio::listaAgenciaDestino(bool enDestinos)
{
    const QString campoAgencia = enDestinos ? u"V_COD_AGE"_s : u"V_COD_AGE_DES"_s;
    MemTable& fila = enDestinos ? destinos() : envios();
    CampoCodigo& campo = m_pagina.CampoAgenciaDestino(enDestinos);
    widgets::ButtonEdit* edit = campo.codigo();
    if (EjecutaLista(u"TfManConsAgencias"_s, &fila, {u"V_COD"_s}, {campoAgencia}, {u"V_NOM"_s}, {campo.descripcion()}, u"V_NOM"_s,
                     filtroAgenciasActivasTexto, true)) {
        edit->setText(Texto(fila, campoAgencia));
        if (edit->text() != contenido()) {
            cambioAgenciaDestino(enDestinos);
            setContenido(edit->text());
        }
    }
    m_propio.hintDestino(edit->text());
}

void CamposDestinoEnvio::bebdCodAgeDesExit()
{
    salidaAgenciaDestino(false, filtroAgenciasActivas);
}

void CamposDestinoEnvio::bebdCodAgeDesPropertiesButtonClick()
{
    listaAgenciaDestino(false);
}

void CamposDestinoEnvio::bebdCodAgeDesDestinosExit()
{
    salidaAgenciaDestino(true, filtroAgenciasActivasTexto);
}

void CamposDestinoEnvio::bebdCodAgeDesDestinosPropertiesButtonClick()
{
    listaAgenciaDestino(true);
}

// --- country ---

void CamposDestinoEnvio::agenciaPais(bool enDestinos)
{
    MemTable& fila = enDestinos ? destinos() : envios();
    const QString campo = enDestinos ? u"V_COD_AGE"_s : u"V_COD_AGE_DES"_s;
    const QString antes = Texto(fila, campo);
    TfcdmConsultas& c = m_envio.Consultas();
    const QString distribuye = Texto(c.tbConsPaises, u"V_COD_AGE_DIST"_s);
    Escribe(fila, campo, distribuye);
    if (distribuye != antes)
        ValidaCodigoTabla(c.tbConsAgencias, &fila, {core::Variant(distribuye)}, u"V_COD"_s, QString(), true, {u"V_COD"_s}, {campo},
                          {m_pagina.CampoAgenciaDestino(enDestinos).descripcion()}, {u"V_NOM"_s});
}

void CamposDestinoEnvio::salidaPais(bool enDestinos)
{
    CampoCodigo& campo = m_pagina.CampoPais(enDestinos);
    widgets::ButtonEdit* edit = campo.codigo();
    if (edit->text() == contenido())
        return;
    MemTable& fila = enDestinos ? destinos() : envios();
    const bool encontrado = ValidaCodigoTabla(m_envio.Consultas().tbConsPaises, &fila, {core::Variant(edit->text())}, u"V_COD"_s, QString(),
                                              false, {u"V_COD"_s}, {u"V_COD_PAIS"_s}, {campo.descripcion()}, {u"V_NOM"_s});
    edit->setText(Texto(fila, u"V_COD_PAIS"_s));
    // An emptied country has no distributing branch: the destination branch stays.
    if (edit->text() == contenido() || !encontrado)
        return;
    agenciaPais(enDestinos);
}

void CamposDestinoEnvio::listaPais(bool enDestinos)
{
    CampoCodigo& campo = m_pagina.CampoPais(enDestinos);
    widgets::ButtonEdit* edit = campo.codigo();
    MemTable& fila = enDestinos ? destinos() : envios();
    if (!EjecutaLista(u"TfManConsPaises"_s, &fila, {u"V_COD"_s}, {u"V_COD_PAIS"_s}, {u"V_NOM"_s}, {campo.descripcion()}, u"V_NOM"_s,
                      QString(), false))
        return;
    edit->setText(Texto(fila, u"V_COD_PAIS"_s));
    if (edit->text() != contenido())
        agenciaPais(enDestinos);
    setContenido(edit->text());
}

void CamposDestinoEnvio::bebdCodPaisExit()
{
    salidaPais(false);
}

void CamposDestinoEnvio::bebdCodPaisPropertiesButtonClick()
{
    listaPais(false);
}

void CamposDestinoEnvio::bebdCodPaisDestinosExit()
{
    salidaPais(true);
}

void CamposDestinoEnvio::bebdCodPaisDestinosPropertiesButtonClick()
{
    listaPais(true);
}

// --- sums and attention ---

void CamposDestinoEnvio::sumaBultos(MemTable& fila)
{
    if (!Editable(fila))
        return;
    const auto entero = [&](const QString& c) { return fila.value(c).isEmpty() ? 0 : fila.value(c).toInt(); };
    fila.setValue(u"I_BUL"_s, entero(u"I_DOC"_s) + entero(u"I_PAQ"_s));
}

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

void CamposDestinoEnvio::sumaPorteDebido(MemTable& fila)
{
    if (!Editable(fila))
        return;
    const auto real = [&](const QString& c) { return fila.value(c).isEmpty() ? 0.0 : fila.value(c).toDouble(); };
    fila.setValue(u"F_PORTE_DEB"_s, Redondea(SesionActiva.DecimalesMoneda, real(u"F_BASE_IMP"_s) + real(u"F_IMPUESTO"_s)));
}

void CamposDestinoEnvio::cedbImpuestoExit()
{
    sumaPorteDebido(envios());
}

void CamposDestinoEnvio::cedbImpuestoDestinosExit()
{
    sumaPorteDebido(destinos());
}

void CamposDestinoEnvio::cedbAnticipoPropertiesChange(widgets::CurrencyEdit* editor)
{
    const core::Variant valor = editor->value();
    // An amount that rounds to no cents is no amount.
    const double centimo = 0.5 * std::pow(10.0, -editor->decimals());
    pintaAtencion(editor, QPalette::Text, !valor.isEmpty() && std::abs(Redondea(editor->decimals(), valor.toDouble())) >= centimo);
}

void CamposDestinoEnvio::PintaMarcaAtencion(QCheckBox* marca)
{
    pintaAtencion(marca, QPalette::WindowText, marca->isChecked());
}
