#include "shipments/form/PreparacionEnvioRecogida.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/AvisosRegistro.h"
#include "platform/dataset/FrozenControls.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaEnvio.h"
#include "shipments/form/PreparacionEnvio.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QPushButton>

#include <tuple>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The glyphs of the destination buttons in the form's bar pictures: 0 new, 38 first, 39 previous,
// 40 next, 41 last.
QIcon imlstBars(int imagen)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    const QColor color(0x2F, 0x6F, 0xB5);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(color);
    const auto triangulo = [&](double x, bool izquierda) {
        QPainterPath t;
        t.moveTo(izquierda ? x + 5 : x, 3);
        t.lineTo(izquierda ? x : x + 5, 8);
        t.lineTo(izquierda ? x + 5 : x, 13);
        t.closeSubpath();
        pintor.drawPath(t);
    };
    switch (imagen) {
    case 0:
        pintor.drawRect(7, 3, 2, 10);
        pintor.drawRect(3, 7, 10, 2);
        break;
    case 38:
        pintor.drawRect(3, 3, 2, 10);
        triangulo(6, true);
        break;
    case 39:
        triangulo(5, true);
        break;
    case 40:
        triangulo(6, false);
        break;
    case 41:
        triangulo(5, false);
        pintor.drawRect(11, 3, 2, 10);
        break;
    default:
        break;
    }
    return QIcon(p);
}

// Copied from a pickup destination to an extra destination as they are.
const QStringList camposDestinoRecogida{
    u"I_ID"_s,        u"V_NOM"_s,       u"V_TIPO_VIA"_s,   u"V_DIR"_s,         u"V_NUM"_s,         u"V_PISO"_s,
    u"V_POB"_s,       u"V_CP"_s,        u"V_TLF"_s,        u"V_COD_PRO"_s,     u"V_COD_AGE"_s,     u"V_OBS"_s,
    u"V_COD_TIPO_SERV"_s, u"V_REF"_s,   u"F_REEMBOLSO"_s,  u"F_VALOR"_s,       u"F_COB_CLI"_s,     u"B_ACUSE"_s,
    u"B_RETORNO"_s,   u"B_GEST_DES"_s,  u"B_SABADO"_s,     u"V_COD_PAIS"_s,    u"F_IMPUESTO"_s,    u"F_BASE_IMP"_s,
    u"F_PORTE_DEB"_s, u"V_CAMPO_1"_s,   u"V_CAMPO_2"_s,    u"V_CAMPO_3"_s,     u"V_CAMPO_4"_s,     u"B_CAMPO_5"_s,
    u"V_COD_SAL_RUTA"_s, u"V_DES_MOVILES"_s, u"V_DES_DIR_EMAILS"_s};

// From a pickup destination's column of another name.
const std::pair<QString, QString> camposRenombradosRecogida[] = {
    {u"F_PESO_ORI"_s, u"F_PESO"_s}, {u"SD_HORA_ENV_INI"_s, u"SD_HORA_CONC_INI"_s}, {u"SD_HORA_ENV_FIN"_s, u"SD_HORA_CONC_FIN"_s}};

MemTable& abiertaRecogida(MemTable& tabla)
{
    if (!tabla.isActive())
        tabla.open();
    return tabla;
}

QString textoRecogida(const MemTable& tabla, const QString& campo)
{
    return tabla.value(campo).toString();
}

// A query table opened for those parameters, closed first when it holds others.
MemTable& abiertaConParametros(MemTable& tabla, const QList<std::pair<QString, QString>>& parametros)
{
    bool iguales = tabla.isActive();
    for (const auto& [nombre, valor] : parametros)
        iguales = iguales && tabla.param(nombre).value_or(core::Variant()).toString() == valor;
    if (!iguales) {
        if (tabla.isActive())
            tabla.close();
        for (const auto& [nombre, valor] : parametros)
            tabla.setParam(nombre, valor);
    }
    return abiertaRecogida(tabla);
}

} // namespace

PreparacionEnvioRecogida::PreparacionEnvioRecogida(EnvioMostrado& envio, Recogida recogida, const Controles& controles, Contexto propio)
    : m_envio(envio), m_recogida(recogida), m_controles(controles), m_propio(std::move(propio))
{
}

QString PreparacionEnvioRecogida::AlbaranDevolucion(const QString& codEnvDev)
{
    return codEnvDev.size() <= 10 ? codEnvDev : codEnvDev.mid(12, 10);
}

bool PreparacionEnvioRecogida::CompruebaRecogidaCargo() const
{
    const MemTable& e = fcdmMantenimientos->tbEnvios;
    QString recogida = u"C"_s;
    if (const MemTable* cliente = PreparacionEnvio::LocalizaClienteCargo(textoRecogida(e, u"V_COD_AGE_CARGO"_s), textoRecogida(e, u"V_COD_CLI"_s)))
        recogida = textoRecogida(*cliente, u"V_RECOGIDA"_s);
    return recogida == u"C";
}

QString PreparacionEnvioRecogida::LeeCPDevolucion() const
{
    const MemTable& e = fcdmMantenimientos->tbEnvios;
    const MemTable* cliente = PreparacionEnvio::LocalizaClienteCargo(textoRecogida(e, u"V_COD_AGE_CARGO"_s), textoRecogida(e, u"V_COD_CLI"_s));
    if (!cliente || textoRecogida(*cliente, u"V_CP_DEV"_s).trimmed().isEmpty())
        return {};
    return textoRecogida(*cliente, u"V_CP_DEV"_s);
}

void PreparacionEnvioRecogida::aDevolucion(MemTable& tabla, const QString& sufijo)
{
    resuelveDevolucion();
    tabla.setValue(u"V_CP"_s + sufijo, m_cpDevolucion);
    tabla.setValue(u"V_COD_AGE"_s + sufijo, m_agenciaDevolucion);
    tabla.setValue(u"V_POB"_s + sufijo, m_poblacionDevolucion);
    tabla.setValue(u"V_COD_PRO"_s + sufijo, m_provinciaDevolucion);
    for (const QString& campo : {u"V_DIR"_s, u"V_TIPO_VIA"_s, u"V_NUM"_s, u"V_PISO"_s})
        tabla.setValue(campo + sufijo, QString());
}

void PreparacionEnvioRecogida::resuelveDevolucion()
{
    if (m_devolucionResuelta)
        return;
    const PreparacionEnvio::LugarCodPostal lugar = m_controles.preparacion.ResuelveCodPostal(m_cpDevolucion);
    m_agenciaDevolucion = lugar.agencia;
    m_poblacionDevolucion = lugar.nombreAgencia;
    m_provinciaDevolucion = lugar.provincia;
    m_devolucionResuelta = true;
}

MemTable* PreparacionEnvioRecogida::localizaClienteAvisos() const
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    TfcdmConsultas& c = *fcdmConsultas;
    const MemTable& e = m.tbEnvios;
    const QString cargo = textoRecogida(e, u"V_COD_AGE_CARGO"_s);
    const QString cliente = textoRecogida(e, u"V_COD_CLI"_s);
    const QString departamento = textoRecogida(e, u"V_COD_CLI_DEP"_s);
    if (departamento.isEmpty() && cliente.isEmpty())
        return nullptr;
    if (cargo != SesionActiva.CodAgencia) {
        if (departamento.isEmpty())
            return PreparacionEnvio::LocalizaClienteCargo(cargo, cliente);
        MemTable& deps = abiertaConParametros(c.tbConsCliDep, {{u"V_COD_CLI"_s, cliente}, {u"V_COD_AGE"_s, cargo}});
        return deps.locate(u"V_COD"_s, core::Variant(departamento)) ? &deps : nullptr;
    }
    if (departamento.isEmpty()) {
        MemTable& clientes = abiertaRecogida(m.tbClientes);
        return clientes.locate(u"V_COD"_s, core::Variant(cliente)) ? &clientes : nullptr;
    }
    MemTable& deps = abiertaRecogida(m.tbCliDep);
    return deps.locate(u"V_COD_CLI;V_COD"_s, {core::Variant(cliente), core::Variant(departamento)}) ? &deps : nullptr;
}

void PreparacionEnvioRecogida::PreparaEnvioRecogida()
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    TfcdmConsultas& c = *fcdmConsultas;
    MemTable& e = m.tbEnvios;
    const TStructRecAEnvio& r = m_recogida.datos;
    m_hayCpDevolucion = false;
    m_devolucionResuelta = false;
    m_cliente = nullptr;

    // 1. The pickup's fields.
    for (int i = 0; i < int(CamposRecAEnvio.size()); ++i) {
        const CampoRegistro& campo = CamposRecAEnvio[i];
        if (campo.tablaEnvio && QStringView(campo.tablaEnvio) == u"ENVIOS")
            e.setValue(QString::fromUtf16(campo.columnaEnvio), ValorCampo(r, i));
    }
    e.setValue(u"I_DOC"_s, 0);
    e.setValue(u"I_BUL"_s, e.value(u"I_DOC"_s).toInt() + e.value(u"I_PAQ"_s).toInt());

    // 2 to 4. The returns postcode.
    m_recogidaCargo = CompruebaRecogidaCargo();
    m_cpDevolucion = LeeCPDevolucion();
    m_hayCpDevolucion = !m_cpDevolucion.isEmpty();
    const QString cargo = textoRecogida(e, u"V_COD_AGE_CARGO"_s);
    if (m_hayCpDevolucion && (m_recogidaCargo || cargo == textoRecogida(e, u"V_COD_AGE_DES"_s))) {
        aDevolucion(e, u"_DES"_s);
    }

    // 5. The shipment this one returns.
    if (!r.CodEnvDev.isEmpty()) {
        const QString albaran = AlbaranDevolucion(r.CodEnvDev);
        e.setValue(u"V_ALBARAN"_s, albaran);
        e.setValue(u"V_TIPO_ASOC"_s, u"VOL"_s);
        MemTable& devoluciones = c.tbConsEnvAlbDev;
        if (devoluciones.isActive())
            devoluciones.close();
        devoluciones.setParam(u"V_ALBARAN_DEV"_s, albaran);
        devoluciones.open();
        if (devoluciones.isActive() && !devoluciones.isEmpty()) {
            devoluciones.first();
            const QString asociado = textoRecogida(devoluciones, u"V_COD_AGE_CARGO"_s)
                                     + textoRecogida(devoluciones, u"V_COD_AGE_ORI"_s) + textoRecogida(devoluciones, u"V_ALBARAN"_s);
            e.setValue(u"V_ASOCIADO_RET"_s, asociado);
        }
    }

    // 6. The panel shows the main destination.
    m_controles.envio.MuestraDestinosMultiples(false);

    // 7. The customer's (or department's) notices with the pickup's recipient lists.
    m_cliente = localizaClienteAvisos();
    if (m_cliente) {
        // The rows are being inserted: the notices are written before the form enables its editors.
        m_controles.avisos.CargaAvisosCliente(*m_cliente, false);
        m.tbEnvAvisos.setValue(u"V_DES_DIR_EMAILS"_s, r.DesDirEmails);
        m.tbEnvAvisos.setValue(u"V_DES_MOVILES"_s, r.DesMoviles);
    }

    // 8 to 10. The extra destinations and the series over them.
    CopiaDestinosRecogida();
    MemTable& destinos = m.tbEnvDestinos;
    m_propio.iniciaSerie(r.AutKm);
    if (destinos.isActive() && !destinos.isEmpty()) {
        switch (m_envio.ModoApertura()) {
        case TModoApertura::moaRec:
            m_envio.setModoApertura(TModoApertura::moaRecDestinos);
            break;
        case TModoApertura::moaInfRec:
            m_envio.setModoApertura(TModoApertura::moaInfRecDestinos);
            break;
        case TModoApertura::moaContRepRec:
            m_envio.setModoApertura(TModoApertura::moaContRepRecDest);
            break;
        default:
            break;
        }
        destinos.first();
        destinos.edit();
        ActualizaIconosDestinos();
    }
}

void PreparacionEnvioRecogida::CopiaDestinosRecogida()
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    MemTable& destinos = m.tbEnvDestinos;
    // Recreated empty, so that its rows are numbered from 1 again.
    AbreTablaVacia(destinos);

    const bool desdeFormulario = m_envio.ModoApertura() == TModoApertura::moaRec;
    MemTable* fuente = &m.tbRecDestinos;
    std::optional<dataset::FrozenControls> congelada;
    if (desdeFormulario) {
        if (!fuente->isActive())
            return;
        congelada.emplace(*fuente);
    } else {
        fuente = &fcdmConsultas->tbConsRecDestinos;
        if (fuente->isActive())
            fuente->close();
        fuente->setParam(u"V_COD_REC"_s, m_recogida.codigo);
        fuente->open();
    }

    const QString cargo = textoRecogida(m.tbEnvios, u"V_COD_AGE_CARGO"_s);
    for (fuente->first(); !fuente->eof(); fuente->next()) {
        destinos.append();
        for (const QString& campo : camposDestinoRecogida)
            if (fuente->hasField(campo))
                AsignaValorCopiado(destinos, campo, fuente->value(campo));
        destinos.setValue(u"V_FRANJA_HORARIA"_s, textoRecogida(*fuente, u"V_FRANJA_HORARIA"_s));
        destinos.setValue(u"I_PAQ"_s, fuente->value(u"I_BUL"_s).toInt());
        destinos.setValue(u"I_DOC"_s, 0);
        destinos.setValue(u"I_BUL"_s, destinos.value(u"I_PAQ"_s).toInt() + destinos.value(u"I_DOC"_s).toInt());
        for (const auto& [destino, origen] : camposRenombradosRecogida)
            AsignaValorCopiado(destinos, destino, fuente->value(origen));

        const bool mismoCargo = cargo == textoRecogida(*fuente, u"V_COD_AGE"_s);
        const bool devuelve = desdeFormulario ? m_hayCpDevolucion && (m_recogidaCargo || mismoCargo)
                                                 : !m_cpDevolucion.isEmpty() && mismoCargo;
        if (devuelve) {
            // Also when the main destination did not go there: the row gets the place resolved.
            aDevolucion(destinos, QString());
        }

        if (m_cliente)
            for (const BanderaAviso& f : banderasParte(ParteAviso::Destinatario))
                if (f.destinoExtra && f.origenCliente)
                    AsignaValorCopiado(destinos, QString::fromLatin1(f.destinoExtra), m_cliente->value(QString::fromLatin1(f.origenCliente)));
        destinos.post();
    }
}

void PreparacionEnvioRecogida::ActualizaIconosDestinos()
{
    const MemTable& destinos = fcdmMantenimientos->tbEnvDestinos;
    const bool conFilas = destinos.isActive() && !destinos.isEmpty();
    const BotonesDestinos b = m_propio.botonesDestinos();
    // A button shows its glyph or, without one, its sign: never both.
    const std::tuple<QPushButton*, int, QString> botones[] = {
        {b.nuevo, 0, u"+"_s}, {b.primero, 38, u"|<"_s}, {b.anterior, 39, u"<"_s}, {b.siguiente, 40, u">"_s}, {b.ultimo, 41, u">|"_s}};
    for (const auto& [boton, imagen, signo] : botones)
        if (boton) {
            boton->setIcon(conFilas ? imlstBars(imagen) : QIcon());
            boton->setText(conFilas ? QString() : signo);
        }
}
