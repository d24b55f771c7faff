#include "distribution/monitor/PaginaRecogidasControlRep.h"

#include "data/GeneraEstadoRecogida.h"
#include "distribution/monitor/ModeloInfControlRep.h"
#include "base/RegistrosRecogidaEnvio.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DisplayFormats.h"
#include "service/LoginCodes.h"

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using namespace widgets::ColumnTag;

namespace distribucion {

namespace {

constexpr PaginaPanelControlRep::Columna kColumnasRecogidas[] = {
    {"V_COD", "Código", 0},
    {"D_FEC_REC", "Fecha recogida", Fecha},
    {"SD_HORA_REC_INI", "Hora recogida mín.", Hora},
    {"SD_HORA_REC_FIN", "Hora recogida máx.", Hora},
    {"V_COD_TIPO_EST", "Último estado", 0},
    {"LV_DES_TIPO_EST", "Descripción estado", 0},
    {"D_FEC_HORA_ALTA", "Fecha/hora alta", FechaHora},
    {"B_AUT_KM", "Autoriza Kms", 0},
    {"V_COD_TIPO_SERV", "Tipo servicio", 0},
    {"V_COD_AGE_SOL", "A. Solicitante", 0},
    {"V_COD_AGE_CARGO", "A. Cargo", 0},
    {"V_COD_AGE_ORI", "A. Origen", 0},
    {"V_COD_AGE_DES", "A. Destino", 0},
    {"V_NOM_ORI", "Remitente", 0},
    {"V_TIPO_VIA_ORI", "Vía origen", 0},
    {"V_DIR_ORI", "Dirección origen", 0},
    {"V_NUM_ORI", "Número origen", 0},
    {"V_PISO_ORI", "Piso origen", 0},
    {"V_POB_ORI", "Población origen", 0},
    {"V_CP_ORI", "CP origen", 0},
    {"V_TLF_ORI", "Teléfono origen", 0},
    {"V_OBS", "Observaciones", 0},
    {"V_COD_ENV", "Envío relacionado", 0},
};

// The pickup's data for a new shipment, field by field in the record's order.
TStructRecAEnvio cargaRecogidaAEnvio(const MemTable& fila)
{
    TStructRecAEnvio r;
    if (!fila.isActive() || fila.isEmpty())
        return r;
    for (int i = 0; i < int(CamposRecAEnvio.size()); ++i) {
        const CampoRegistro& campo = CamposRecAEnvio[i];
        if (!campo.columnaRecogida)
            continue;
        const QString columna = QString::fromUtf16(campo.columnaRecogida);
        if (fila.hasField(columna))
            AsignaCampo(r, i, fila.value(columna));
    }
    return r;
}

PaginaPanelControlRep::Descripcion descripcionRecogidas()
{
    PaginaPanelControlRep::Descripcion d;
    d.nombre = u"tsRecogidas"_s;
    d.titulo = u"&Recogidas"_s;
    d.sufijo = u"Recogidas"_s;
    d.tituloPanel = u"Recogidas"_s;
    d.textoImprimir = u"Imprimir recogidas"_s;
    d.propios = {{PaginaRecogidasControlRep::IrRecogida, u"Ir a recogida"_s},
                 {PaginaRecogidasControlRep::AsignaRep, u"Asignar repartidor"_s},
                 {PaginaRecogidasControlRep::NoAsignadas, u"Recogidas no asignadas"_s},
                 {PaginaRecogidasControlRep::GenerarEnvio, u"Generar envío"_s}};
    d.conFila = {PaginaRecogidasControlRep::IrRecogida, PaginaRecogidasControlRep::AsignaRep};
    d.columnas = kColumnasRecogidas;
    d.campoCuenta = u"V_COD"_s;
    d.textoCuenta = u"Total: 0 recogida/s"_s;
    d.informe = u"ConsRecRep"_s;
    d.informeNoAsignados = u"ConsRecNoAsig"_s;
    return d;
}

} // namespace

PaginaRecogidasControlRep::PaginaRecogidasControlRep(ContextoPanelControlRep contexto, QWidget* padre)
    : PaginaPanelControlRep(contexto, descripcionRecogidas(), contexto.tablas.recogidas, contexto.tablas.recogidasNoAsig, padre)
{
}

void PaginaRecogidasControlRep::RegistraPropios(const std::function<void(const char* boton, std::function<void()> comando)>& registra)
{
    registra(IrRecogida, [this] { IrARecogida(); });
    registra(AsignaRep, [this] { AsignaRepartidor(); });
    registra(NoAsignadas, [this] { CargaRecogidasNoAsig(); });
    registra(GenerarEnvio, [this] { GeneraEnvio(); });
}

QStringList PaginaRecogidasControlRep::BotonesReglas() const
{
    return PaginaPanelControlRep::BotonesReglas() << QString::fromLatin1(GenerarEnvio);
}

void PaginaRecogidasControlRep::HabilitaBotones()
{
    PaginaPanelControlRep::HabilitaBotones();
    setHabilitado(QString::fromLatin1(GenerarEnvio), generaEnvioHabilitado());
}

bool PaginaRecogidasControlRep::generaEnvioHabilitado() const
{
    const MemTable& t = tablaActual();
    if (!t.isActive() || t.isEmpty())
        return false;
    const QString estado = t.value(u"V_COD_TIPO_EST"_s).toString();
    const bool realizada = !estado.isEmpty()
                           && (estado == m_contexto.variable(u"EstReaRep"_s) || estado == m_contexto.variable(u"EstRealizado"_s));
    return realizada && (SesionActiva.TipoUsuario == contract::UserType::Admin || t.value(u"V_COD_AGE_ORI"_s).toString() == SesionActiva.CodAgencia);
}

void PaginaRecogidasControlRep::CargaRecogidasRep(const QString& campo)
{
    const ContadorControlRep contador = ContadorRecogidasControlRep(campo, m_contexto);
    if (!tomaContador(contador))
        return;
    const QString codigo = m_contexto.modelo.RepartidorActual();
    MemTable& t = m_contexto.tablas.recogidas;
    t.close();
    t.setParam(u"V_COD_REP"_s, codigo.isEmpty() ? u" "_s : codigo);
    t.setParam(u"V_COD_TIPO_EST"_s, contador.estado1);
    t.setParam(u"D_FECHA"_s, core::DateTime::fromDate(m_contexto.modelo.FechaMonitor()));
    t.setParam(u"V_AGE_ORI"_s, SesionActiva.CodAgencia);
    muestraDelRepartidor();
}

void PaginaRecogidasControlRep::VuelveARecogidasRep()
{
    enlaza(m_contexto.tablas.recogidas, false);
}

void PaginaRecogidasControlRep::AsignaRepartidor()
{
    const std::optional<QString> repartidor = repartidorUnico();
    if (!repartidor)
        return;
    QStringList codigos;
    for (const QStringList& fila : seleccion({u"V_COD"_s}))
        codigos.append(fila[0]);
    if (codigos.isEmpty()) {
        m_contexto.mensaje(u"Debe seleccionar al menos una recogida"_s, u"Información"_s);
        return;
    }
    const QList<int> resultados = m_contexto.generaEstadoRecogida(codigos, m_contexto.variable(u"EstAsigRepR"_s), *repartidor);
    // Each pickup the call did not record in full, with what its code says, in one message.
    QStringList rechazadas;
    for (qsizetype i = 0; i < codigos.size(); ++i)
        if (const int codigo = resultados.value(i, int(CodigoEstadoRecogida::Nada)); codigo != int(CodigoEstadoRecogida::EstadoYRepartidor))
            rechazadas.append(codigos.at(i) + u": "_s + TextoGeneraEstadoRecogida(codigo));
    if (!rechazadas.isEmpty())
        m_contexto.mensaje(rechazadas.join(u'\n'), u"Error"_s);
    CargaRecogidasNoAsig();
    m_contexto.recargaRepartidores();
}

void PaginaRecogidasControlRep::IrARecogida()
{
    const MemTable& t = tablaActual();
    if (!t.isActive() || t.isEmpty())
        return;
    m_contexto.abreRecogida(t.value(u"V_COD"_s).toString());
}

void PaginaRecogidasControlRep::GeneraEnvio()
{
    const MemTable& t = tablaActual();
    if (!t.isActive() || t.isEmpty() || !generaEnvioHabilitado())
        return;
    const QString codigo = t.value(u"V_COD"_s).toString();
    MemTable& datos = m_contexto.tablas.recAsignaEnv;
    datos.close();
    datos.setParam(u"V_COD"_s, codigo);
    m_contexto.abre(datos);
    const bool destinos = !datos.isEmpty() && datos.value(u"B_REC_DESTINOS"_s).toBool();
    const QString envio = datos.isEmpty() ? QString() : datos.value(u"V_COD_ENV"_s).toString().trimmed();
    if (!destinos && !envio.isEmpty() && m_contexto.existeEnvio(envio)) {
        m_contexto.mensaje(u"Esta recogida ya tiene el siguiente envío generado..."_s, u"Información"_s);
        m_contexto.abreEnvio(envio.mid(0, 6), envio.mid(6, 6), envio.mid(12, 10), TModoApertura::moaRecEnvioAsoc);
        return;
    }
    m_contexto.abreEnvioRecogida(codigo, cargaRecogidaAEnvio(datos));
}

} // namespace distribucion
