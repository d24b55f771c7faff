/*
 * Holds what the services form knows about the service on show, over tables it only refers to.
 * Mode and edit changes are passed on through signals, deleted lines are gathered in two lists
 * until VaciaListasBorrado empties them, and bridge sub-numbers are dealt out from a counter.
 * CalculaUltimoSubalbaran sets that counter from the lines present, and SiguienteSubalbaran then
 * moves it on.
 */
#include "invoicing/services/ServicioMostrado.h"

#include "base/gorbTextos.h"
#include "data/DataModuleHandlers.h"
#include "data/TableOperations.h"
#include "invoicing/routines/appServicios.h"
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
    // "42" becomes "0000042".
    return RellenaIzquierda(texto.trimmed(), u"0"_s, AnchoNumero);
}

std::optional<QString> ServicioMostrado::NumeroDeContador(qint64 valor)
{
    // Both ends count as valid: 0 gives "0000000" and 9999999 is the last number that fits.
    if (valor < 0 || valor > 9'999'999)
        return std::nullopt;
    return NumeroConCeros(QString::number(valor));
}

void ServicioMostrado::setModoDatos(TModoDatosServ modo)
{
    m_modoDatos = modo;
    // Emitted even when the mode is the same as before.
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
    // An empty, zero or negative id belongs to a line the server has not stored, so there is
    // nothing to delete there.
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
    // Reset before the table is tested, so a closed table leaves the counter at 0.
    m_ultimoSubalbaran = 0;
    MemTable& t = m_tablas.servPuente;
    if (!t.isActive())
        return;
    const int campo = t.fieldIndex(u"V_SUBALBARAN"_s);
    for (int i = 0; i < t.recordCount(); ++i) {
        bool numero = false;
        const core::Variant v = t.valueAt(i, campo);
        // An empty value leaves numero false, and so does text such as "A12"; both are skipped. "
        // 012 " counts as 12. Reading by row index leaves the current record where it is.
        const int n = v.isEmpty() ? 0 : v.toString().trimmed().toInt(&numero);
        if (numero && n > m_ultimoSubalbaran)
            m_ultimoSubalbaran = n;
    }
}

std::optional<QString> ServicioMostrado::SiguienteSubalbaran()
{
    if (m_ultimoSubalbaran >= 999)
        return std::nullopt;
    // From 7 the counter goes to 8 and "008" is returned. At 999 the method has already returned,
    // so the counter stays there.
    ++m_ultimoSubalbaran;
    return RellenaIzquierda(QString::number(m_ultimoSubalbaran), u"0"_s, AnchoSubalbaran);
}

bool ServicioMostrado::ConLineaFacturada() const
{
    return AlgunaLineaFacturada(m_tablas.servPuente);
}

QString ServicioMostrado::VariableFacturacion(const QString& nombre) const
{
    const MemTable& t = m_tablas.consVarGen;
    return datamodule::generalVariable(t, nombre).toString();
}

} // namespace facturacion
