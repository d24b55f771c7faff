#include "invoicing/services/ServicioMostrado.h"

#include "base/gorbTextos.h"
#include "base/appGlobales.h"
#include "data/DataModuleHandlers.h"
#include "data/ServiceKind.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace facturacion {

namespace {

QString textoServicioMostrado(const MemTable& t, const QString& campo)
{
    const core::Variant v = t.value(campo);
    return v.isEmpty() ? QString() : v.toString();
}

} // namespace

ServicioMostrado::ServicioMostrado(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas, TablasServicio tablas, QObject* padre)
    : RegistroMostrado(mantenimientos, consultas, padre), m_tablas(tablas)
{
}

MemTable& ServicioMostrado::TablaRegistro() const
{
    return m_tablas.servicios;
}

bool ServicioMostrado::Cargado() const
{
    return FilaGuardada(m_tablas.servicios);
}

bool ServicioMostrado::ConFila() const
{
    return TablaConFila(m_tablas.servicios);
}

QString ServicioMostrado::Numero() const
{
    return ConFila() ? Valor(u"V_COD"_s).trimmed() : QString();
}

QString ServicioMostrado::NumeroConCeros(const QString& texto)
{
    return RellenaIzquierda(texto.trimmed(), u"0"_s, AnchoNumero);
}

std::optional<QString> ServicioMostrado::NumeroDeContador(qint64 valor)
{
    if (valor < 0 || valor > 9'999'999)
        return std::nullopt;
    return NumeroConCeros(QString::number(valor));
}

void ServicioMostrado::Carga(const QString& codigo, bool completo)
{
    TablasServicio& t = m_tablas;
    const QList<MemTable*> tablas = completo ? QList<MemTable*>{&t.servicios, &t.servUrb, &t.servPuente, &t.artiConformeCli}
                                             : QList<MemTable*>{&t.servicios};
    const ControlesSuspendidos suspendidos(tablas);
    const auto blanco = [](const QString& v) { return core::Variant(v.isEmpty() ? u" "_s : v); };
    for (MemTable* tabla : tablas)
        tabla->close();
    t.servicios.setParam(u"V_COD_AGE"_s, blanco(SesionActiva.CodAgencia));
    t.servicios.setParam(u"V_COD_SERV"_s, blanco(codigo));
    t.servicios.setParam(u"V_TIPO_USU"_s, blanco(SesionActiva.TipoUsuario));
    t.servicios.setParam(u"V_COD_CLI"_s, blanco(SesionActiva.CodCliente));
    t.servicios.setParam(u"V_COD_CLI_DEP"_s, blanco(SesionActiva.CodDepartamento));
    for (MemTable* detalle : tablas.mid(1)) {
        detalle->setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        detalle->setParam(u"V_COD_SERV"_s, codigo);
    }
    if (codigo.isEmpty() && completo) {
        for (MemTable* tabla : tablas)
            AbreTablaVacia(*tabla);
        return;
    }
    QList<TMaestroDetalle> entradas{{&t.servicios, nullptr, QString()}};
    for (MemTable* detalle : tablas.mid(1))
        entradas.append({detalle, &t.servicios, QString()});
    fClientDataModule->TraeMaestroDetalle(entradas, ServiceKind::SincFactuService);
}

void ServicioMostrado::setModoDatos(TModoDatosServ modo)
{
    m_modoDatos = modo;
    Q_EMIT modoCambiado();
}

void ServicioMostrado::setPuedeEditar(bool puede)
{
    m_puedeEditar = puede;
    Q_EMIT edicionCambiada();
}

void ServicioMostrado::setEditando(bool editando)
{
    RegistroMostrado::setEditando(editando);
    Q_EMIT edicionCambiada();
}

void ServicioMostrado::VaciaListasBorrado()
{
    m_borrServUrb.Clear();
    m_borrServPuente.Clear();
}

void ServicioMostrado::AnotaBorradoServUrb(const MemTable& servUrb)
{
    const core::Variant id = servUrb.value(u"I_ID"_s);
    if (!id.isEmpty() && id.toInt() > 0)
        m_borrServUrb.AddValue(id.toInt());
}

void ServicioMostrado::AnotaBorradoServPuente(const MemTable& servPuente)
{
    if (!servPuente.value(u"B_NUEVO"_s).toBool())
        m_borrServPuente.AddValue(textoServicioMostrado(servPuente, u"V_SUBALBARAN"_s));
}

void ServicioMostrado::CalculaUltimoSubalbaran()
{
    m_ultimoSubalbaran = 0;
    MemTable& t = m_tablas.servPuente;
    if (!t.isActive())
        return;
    const int campo = t.fieldIndex(u"V_SUBALBARAN"_s);
    for (int i = 0; i < t.recordCount(); ++i) {
        bool numero = false;
        const core::Variant v = t.valueAt(i, campo);
        const int n = v.isEmpty() ? 0 : v.toString().trimmed().toInt(&numero);
        if (numero && n > m_ultimoSubalbaran)
            m_ultimoSubalbaran = n;
    }
}

std::optional<QString> ServicioMostrado::SiguienteSubalbaran()
{
    if (m_ultimoSubalbaran >= 999)
        return std::nullopt;
    ++m_ultimoSubalbaran;
    return RellenaIzquierda(QString::number(m_ultimoSubalbaran), u"0"_s, AnchoSubalbaran);
}

bool ServicioMostrado::Facturada(const core::Variant& numFact, const core::Variant& serieFact)
{
    return (!numFact.isEmpty() && numFact.toInt() != 0) || (!serieFact.isEmpty() && !serieFact.toString().trimmed().isEmpty());
}

bool ServicioMostrado::Facturada(const MemTable& servPuente)
{
    return Facturada(servPuente.value(u"I_NUM_FACT"_s), servPuente.value(u"V_SERIE_FACT"_s));
}

bool ServicioMostrado::ConLineaFacturada() const
{
    const MemTable& t = m_tablas.servPuente;
    if (!t.isActive())
        return false;
    const int num = t.fieldIndex(u"I_NUM_FACT"_s);
    const int serie = t.fieldIndex(u"V_SERIE_FACT"_s);
    for (int i = 0; i < t.recordCount(); ++i)
        if (Facturada(t.valueAt(i, num), t.valueAt(i, serie)))
            return true;
    return false;
}

QString ServicioMostrado::VariableFacturacion(const QString& nombre) const
{
    const MemTable& t = m_tablas.consVarGen;
    return datamodule::generalVariable(t, nombre).toString();
}

} // namespace facturacion
