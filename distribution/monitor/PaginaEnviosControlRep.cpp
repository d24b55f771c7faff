#include "distribution/monitor/PaginaEnviosControlRep.h"

#include "distribution/monitor/ModeloInfControlRep.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DisplayFormats.h"
#include "shipments/routines/TextosErrorEnvio.h"

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using namespace widgets::ColumnTag;

namespace distribucion {

namespace {

constexpr PaginaPanelControlRep::Columna kColumnasEnvios[] = {
    {"V_COD_AGE_CARGO", "A. Cargo", 0},
    {"V_COD_AGE_ORI", "A. Origen", 0},
    {"V_ALBARAN", "Albarán", 0},
    {"V_COD_TIPO_SERV", "Tipo servicio", 0},
    {"D_FECHA", "Fecha tránsito", Fecha},
    {"V_COD_AGE_DES", "A. Destino", 0},
    {"V_NOM_ORI", "Remitente", 0},
    {"V_DIR_ORI", "Dirección remitente", 0},
    {"V_POB_ORI", "Población remitente", 0},
    {"V_NOM_DES", "Destinatario", 0},
    {"V_DIR_DES", "Dirección destinatario", 0},
    {"V_POB_DES", "Población destinatario", 0},
    {"V_CP_DES", "CP destinatario", 0},
    {"V_TLF_DES", "Teléfono destinatario", 0},
    {"D_FEC_ENTR", "Fecha entrega", Fecha},
    {"I_BUL", "Bultos", Entero},
    {"V_COD_TIPO_EST", "Código estado", 0},
    {"V_DES_TIPO_EST", "Descripción estado", 0},
    {"D_FEC_HORA_ALTA_TIPO_EST", "Fecha/hora alta estado", FechaHora},
    {"V_OBS", "Observaciones", 0},
    {"V_REF", "Referencia", 0},
    {"V_RECEPTOR_POD", "Receptor POD", 0},
    {"V_DNI_POD", "DNI POD", 0},
    {"D_FEC_HORA_ENTR_POD", "Fecha/hora entrega POD", FechaHora},
    {"F_REEMBOLSO", "Reembolso", Moneda},
    {"F_COB_CLI", "Cobro cta. cliente", Moneda},
    {"F_PORTE_DEB", "Porte debido", Moneda},
    {"F_ANTICIPO", "Anticipo", Moneda},
    {"F_VALOR", "Valor", Moneda},
};

bool mismoParametro(const MemTable& t, const QString& nombre, const core::Variant& valor)
{
    const std::optional<core::Variant> p = t.param(nombre);
    return p && p->toString() == valor.toString();
}

PaginaPanelControlRep::Descripcion descripcionEnvios()
{
    PaginaPanelControlRep::Descripcion d;
    d.nombre = u"tsEnvios"_s;
    d.titulo = u"&Envíos"_s;
    d.sufijo = u"Envios"_s;
    d.tituloPanel = u"Envíos"_s;
    d.textoImprimir = u"Imprimir envíos"_s;
    d.propios = {{PaginaEnviosControlRep::IrEnvio, u"Ir a envío"_s},
                 {PaginaEnviosControlRep::AsignaRep, u"Asignar repartidor"_s},
                 {PaginaEnviosControlRep::NoAsignados, u"Envíos no asignados"_s}};
    d.conFila = {PaginaEnviosControlRep::IrEnvio, PaginaEnviosControlRep::AsignaRep};
    d.columnas = kColumnasEnvios;
    d.campoCuenta = u"V_COD_AGE_CARGO"_s;
    d.textoCuenta = u"Total: 0 envío/s"_s;
    d.camposSuma = {"F_ANTICIPO", "F_COB_CLI", "F_REEMBOLSO", "F_VALOR", "I_BUL", "F_PORTE_DEB"};
    d.informe = u"ConsEnvRep"_s;
    d.informeNoAsignados = u"ConsEnvNoAsig"_s;
    return d;
}

} // namespace

PaginaEnviosControlRep::PaginaEnviosControlRep(ContextoPanelControlRep contexto, QWidget* padre)
    : PaginaPanelControlRep(contexto, descripcionEnvios(), contexto.tablas.envios, contexto.tablas.enviosNoAsig, padre)
{
}

void PaginaEnviosControlRep::RegistraPropios(const std::function<void(const char* boton, std::function<void()> comando)>& registra)
{
    registra(IrEnvio, [this] { IrAEnvio(); });
    registra(AsignaRep, [this] { AsignaRepartidor(); });
    registra(NoAsignados, [this] { CargaEnviosNoAsig(); });
}

void PaginaEnviosControlRep::CargaEnviosRep(const QString& campo)
{
    const ContadorControlRep contador = ContadorEnviosControlRep(campo, m_contexto);
    if (!tomaContador(contador))
        return;
    const QString codigo = m_contexto.modelo.RepartidorActual();
    const core::Variant fecha(core::DateTime::fromDate(m_contexto.modelo.FechaMonitor()));
    const core::Variant repartidor(codigo.isEmpty() ? u" "_s : codigo);
    MemTable& t = m_contexto.tablas.envios;
    // The same courier, day and states keep the rows fetched.
    if (!(t.isActive() && mismoParametro(t, u"D_FECHA"_s, fecha) && mismoParametro(t, u"V_COD_REP"_s, repartidor)
          && mismoParametro(t, u"V_COD_TIPO_EST_1"_s, contador.estado1) && mismoParametro(t, u"V_COD_TIPO_EST_2"_s, contador.estado2)))
        t.close();
    t.setParam(u"D_FECHA"_s, fecha);
    t.setParam(u"V_COD_REP"_s, repartidor);
    t.setParam(u"V_AGE_DES"_s, SesionActiva.CodAgencia);
    t.setParam(u"V_COD_TIPO_EST_1"_s, contador.estado1);
    t.setParam(u"V_COD_TIPO_EST_2"_s, contador.estado2);
    muestraDelRepartidor();
}

void PaginaEnviosControlRep::AsignaRepartidor()
{
    const std::optional<QString> repartidor = repartidorUnico();
    if (!repartidor)
        return;
    const QList<QStringList> envios = seleccion({u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s});
    if (envios.isEmpty()) {
        m_contexto.mensaje(u"Debe seleccionar al menos un envío"_s, u"Información"_s);
        return;
    }
    // A refused shipment says why; the others are still assigned.
    for (const QStringList& e : envios) {
        const TResultadoAsignacion r = m_contexto.asignaEnvio(e[0], e[1], e[2], *repartidor);
        if (r.OpcionError != 0)
            m_contexto.mensaje(u"Envío: %1.\nError: %2"_s.arg(e.join(QString()), TextoErrorOperacion(r.OpcionError, r.CodError)), u"Error"_s);
    }
    CargaEnviosNoAsig();
    m_contexto.recargaRepartidores();
}

void PaginaEnviosControlRep::IrAEnvio()
{
    const MemTable& t = tablaActual();
    if (!t.isActive() || t.isEmpty())
        return;
    m_contexto.abreEnvio(t.value(u"V_COD_AGE_CARGO"_s).toString(), t.value(u"V_COD_AGE_ORI"_s).toString(), t.value(u"V_ALBARAN"_s).toString(),
                         TModoApertura::moaEnvio);
}

} // namespace distribucion
