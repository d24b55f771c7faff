/*
 * Builds two complementary pages, a customer range and a department, and the query conditions that
 * go with them. Escribe copies the typed codes untrimmed into the model's shared filter; the
 * static steps trim them later and combine them with the active session. The login kind decides
 * both which page is shown and which condition is applied, so the visibility tests and the query
 * steps must stay in agreement.
 */
#include "pickups/reports/PaginaClientesValRec.h"

#include "data/QueryFragment.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/reports/ModeloInfRecCli.h"
#include "platform/widgets/ButtonEdit.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

namespace {

// Both kinds of login are bound to the session's customer, so the two query steps treat them
// alike.
bool loginDeClienteValRec()
{
    return SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department;
}

} // namespace

PaginaClientesValRec::PaginaClientesValRec(ContextoPagina<ModeloInfRecCli> contexto, QWidget* padre)
    : PaginaFormulario(u"tsClientes"_s, u"Rango de clientes"_s, padre), PaginaValRec(contexto)
{
    auto* columna = new QVBoxLayout(this);
    // Builds one bound of the range; the suffix serves as label and completes the object names, so
    // "Desde" gives bedCliDesde and edNomCliDesde.
    const auto cliente = [this, columna](const QString& sufijo) {
        auto* fila = new QHBoxLayout;
        fila->addWidget(new QLabel(sufijo, this));
        auto* campo = new CampoCodigo(m_contexto.ventana, *this, u"bedCli"_s + sufijo, u"edNomCli"_s + sufijo, u"[F3] Buscar cliente"_s,
                                      []() -> dataset::MemTable& { return fcdmMantenimientos->tbClientes; }, u"TfManClientes"_s,
                                      [] { return QString(); });
        campo->setCampoDescripcion(u"V_NOM"_s);
        campo->codigo()->setMaxLength(5);
        fila->addLayout(campo->fila(), 1);
        columna->addLayout(fila);
        return campo;
    };
    m_desde = cliente(u"Desde"_s);
    m_hasta = cliente(u"Hasta"_s);
    columna->addStretch(1);
}

void PaginaClientesValRec::Escribe() const
{
    FiltroInfRecCli& f = m_contexto.modelo.Filtro();
    f.clienteDesde = m_desde->codigo()->text();
    f.clienteHasta = m_hasta->codigo()->text();
}

void PaginaClientesValRec::PasoMostrar()
{
    setVisibleEnPaginas(SesionActiva.TipoLogin == LoginKind::Branch);
}

void PaginaClientesValRec::CargaAyudas()
{
    for (CampoCodigo* c : {m_desde, m_hasta})
        m_contexto.ventana.setAyudaTeclado(c->codigo(), u"[F3] Buscar cliente"_s);
}

void PaginaClientesValRec::AnadeClientes(QueryFragment& consulta, const FiltroInfRecCli& f)
{
    // The session's customer replaces the range and the step ends here, so bounds left in the
    // filter cannot widen what such a login sees.
    if (loginDeClienteValRec()) {
        consulta.add(querytext::equals(u"R.V_COD_CLI"_s, SesionActiva.CodCliente));
        return;
    }
    // Each bound is optional: "00100" in "Desde" with a blank "Hasta" gives one >= comparison in
    // parentheses, and two blanks add no condition, which leaves the customers unrestricted.
    QStringList rango;
    if (!f.clienteDesde.trimmed().isEmpty())
        rango.append(u"R.V_COD_CLI >= "_s + querytext::quoted(f.clienteDesde.trimmed()));
    if (!f.clienteHasta.trimmed().isEmpty())
        rango.append(u"R.V_COD_CLI <= "_s + querytext::quoted(f.clienteHasta.trimmed()));
    if (!rango.isEmpty())
        consulta.add(u"("_s + rango.join(u" and "_s) + u")"_s);
}

PaginaDepartamentoValRec::PaginaDepartamentoValRec(ContextoPagina<ModeloInfRecCli> contexto, QWidget* padre)
    : PaginaFormulario(u"tsDepartamento"_s, u"Departamento"_s, padre), PaginaValRec(contexto)
{
    auto* fila = new QHBoxLayout(this);
    m_etiqueta = new QLabel(u"Departamento"_s, this);
    fila->addWidget(m_etiqueta);
    m_departamento = new CampoCodigo(
        m_contexto.ventana, *this, u"bedCodDep"_s, u"edNomDep"_s, u"[F3] Buscar departamento"_s,
        []() -> dataset::MemTable& { return fcdmMantenimientos->tbCliDep; }, u"TfManCliDep"_s, &FiltroDepartamentos);
    m_departamento->setCampoDescripcion(u"V_NOM"_s);
    fila->addLayout(m_departamento->fila(), 1);
}

// Reads the session on each call, so the lookup and PasoMostrar work with the same, current
// customer and agency.
QString PaginaDepartamentoValRec::FiltroDepartamentos()
{
    QString filtro = u"V_COD_CLI = "_s;
    filtro += querytext::quoted(SesionActiva.CodCliente);
    filtro += u" and V_COD_AGE = "_s;
    filtro += querytext::quoted(SesionActiva.CodAgencia);
    return filtro;
}

void PaginaDepartamentoValRec::Escribe() const
{
    m_contexto.modelo.Filtro().departamento = m_departamento->codigo()->text();
}

void PaginaDepartamentoValRec::PasoMostrar()
{
    setVisibleEnPaginas(SesionActiva.TipoLogin != LoginKind::Branch);
    // A customer login stops here and keeps an editable field; only a department login goes on to
    // have its code filled in and locked.
    if (SesionActiva.TipoLogin != LoginKind::Department)
        return;
    // The code goes in before Describe, which is handed the table, the name column and the filter
    // but no code.
    m_departamento->codigo()->setText(SesionActiva.CodDepartamento);
    m_departamento->Describe(fcdmMantenimientos->tbCliDep, u"V_NOM"_s, FiltroDepartamentos());
    m_etiqueta->setEnabled(false);
    m_departamento->setHabilitado(false);
}

void PaginaDepartamentoValRec::CargaAyudas()
{
    m_contexto.ventana.setAyudaTeclado(m_departamento->codigo(), u"[F3] Buscar departamento"_s);
}

void PaginaDepartamentoValRec::AnadeDepartamento(QueryFragment& consulta, const FiltroInfRecCli& f)
{
    // For a branch login a department in the filter is ignored; for the others a blank code means
    // no restriction by department.
    if (loginDeClienteValRec() && !f.departamento.trimmed().isEmpty())
        consulta.add(querytext::equals(u"R.V_COD_CLI_DEP"_s, f.departamento.trimmed()));
}

} // namespace recogidas
