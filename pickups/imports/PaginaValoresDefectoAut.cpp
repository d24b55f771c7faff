/*
 * Collects the values used where an imported file leaves a gap. An edit reads all the boxes into
 * the model through LeeValores. Department and service type are code fields with a lookup, whose
 * tables and filters are supplied as lambdas; the filter for types is built by FiltroTiposServicio
 * and handed in through asignaFiltroTiposServicio. PasoMostrar fixes the department for a
 * department login, and the running signal respects that lock when the import stops.
 */
#include "pickups/imports/PaginaValoresDefectoAut.h"

#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/ContextoPagina.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/imports/ImportacionAutMostrada.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace recogidas {

PaginaValoresDefectoAut::PaginaValoresDefectoAut(ContextoPagina<ImportacionAutMostrada>& contexto, QWidget* padre)
    : PaginaFormulario(u"tsValoresDefecto"_s, u"&Valores por defecto"_s, padre), m_modelo(contexto.modelo)
{
    auto* rejilla = new QGridLayout(this);
    const auto etiqueta = [this](const QString& nombre, const QString& caption) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(nombre);
        return l;
    };
    lbFecha = etiqueta(u"lbFecha"_s, u"Fecha"_s);
    cdeFecha = new widgets::DateEdit(this);
    cdeFecha->setObjectName(u"cdeFecha"_s);
    lbBultos = etiqueta(u"lbBultos"_s, u"Bultos"_s);
    meBultos = new QLineEdit(u"0"_s, this);
    meBultos->setObjectName(u"meBultos"_s);
    meBultos->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), meBultos));
    lbPeso = etiqueta(u"lbPeso"_s, u"Peso"_s);
    cePeso = new QLineEdit(u"0"_s, this);
    cePeso->setObjectName(u"cePeso"_s);
    // Up to nine digits, then optionally a comma or point and up to three decimals: "12,5" and an
    // empty box pass, "1.2345" does not.
    cePeso->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,9}([.,][0-9]{0,3})?"_s), cePeso));
    lbDepartamento = etiqueta(u"lbDepartamento"_s, u"Departamento"_s);
    // Table and filter are lambdas, so they read the model and the session when called, not when
    // the sheet is built.
    m_departamento = new CampoCodigo(contexto.ventana, *this, u"beDepartamento"_s, u"edDepartamento"_s, u"Buscar departamento"_s,
                                     [this]() -> MemTable& { return m_modelo.Mantenimientos().tbCliDep; }, u"TfManCliDep"_s,
                                     [this] { return FiltroDepartamentos(); });
    m_departamento->setCampoDescripcion(u"V_NOM"_s);
    beDepartamento = m_departamento->codigo();
    beDepartamento->setMaxLength(40);
    edDepartamento = m_departamento->descripcion();
    lbCodTipoServ = etiqueta(u"lbCodTipoServ"_s, u"Tipo servicio"_s);
    m_tipoServ = new CampoCodigo(contexto.ventana, *this, u"beCodTipoServ"_s, u"edCodTipoServ"_s, u"Buscar tipo servicio"_s,
                                 [this]() -> MemTable& { return m_modelo.Consultas().tbConsTipoServ; }, u"TfManConsTipoServ"_s, [this] {
                                     // Inactive types are left out for every login, and the
                                     // session's filter, if any, narrows the list further. It is
                                     // read at the call, so a filter assigned after construction
                                     // counts.
                                     return m_filtroTiposServ.isEmpty() ? u"B_ACTIVO = 'True'"_s
                                                                        : u"B_ACTIVO = 'True' and "_s + m_filtroTiposServ;
                                 });
    beCodTipoServ = m_tipoServ->codigo();
    beCodTipoServ->setMaxLength(3);
    edCodTipoServ = m_tipoServ->descripcion();
    lbNomDes = etiqueta(u"lbNomDes"_s, u"Destinatario"_s);
    edNomDes = new QLineEdit(this);
    edNomDes->setObjectName(u"edNomDes"_s);
    edNomDes->setMaxLength(60);
    lbObs = etiqueta(u"lbObs"_s, u"Obs."_s);
    mObs = new QLineEdit(this);
    mObs->setObjectName(u"mObs"_s);
    mObs->setMaxLength(250);

    rejilla->addWidget(lbFecha, 0, 0);
    rejilla->addWidget(cdeFecha, 0, 1);
    rejilla->addWidget(lbBultos, 1, 0);
    rejilla->addWidget(meBultos, 1, 1);
    rejilla->addWidget(lbPeso, 2, 0);
    rejilla->addWidget(cePeso, 2, 1);
    rejilla->addWidget(lbDepartamento, 3, 0);
    rejilla->addLayout(m_departamento->fila(), 3, 1);
    rejilla->addWidget(lbCodTipoServ, 4, 0);
    rejilla->addLayout(m_tipoServ->fila(), 4, 1);
    rejilla->addWidget(lbNomDes, 5, 0);
    rejilla->addWidget(edNomDes, 5, 1);
    rejilla->addWidget(lbObs, 6, 0);
    rejilla->addWidget(mObs, 6, 1);
    rejilla->setColumnStretch(1, 1);
    rejilla->setRowStretch(7, 1);

    connect(cdeFecha, &widgets::DateEdit::changed, this, [this] { LeeValores(); });
    for (QLineEdit* e : {meBultos, cePeso, static_cast<QLineEdit*>(beDepartamento), static_cast<QLineEdit*>(beCodTipoServ), edNomDes, mObs})
        connect(e, &QLineEdit::textChanged, this, [this] { LeeValores(); });
    connect(&m_modelo, &ImportacionAutMostrada::estadoCambiado, this, [this](bool enMarcha) {
        setEnabled(!enMarcha);
        // A fixed department stays locked after a stop: enMarcha false with m_departamentoFijo
        // true still gives false.
        m_departamento->setHabilitado(!enMarcha && !m_departamentoFijo);
    });
}

void PaginaValoresDefectoAut::Muestra()
{
    cdeFecha->setFocus();
}

void PaginaValoresDefectoAut::PasoMostrar()
{
    // Kept in a member because the running signal needs it later to decide whether the department
    // may be unlocked.
    m_departamentoFijo = SesionActiva.TipoLogin == LoginKind::Department;
    if (!m_departamentoFijo)
        return;
    // A changed text runs LeeValores, so the department reaches the model without the user typing
    // it. It is set before Exit so that the check works on this code.
    beDepartamento->setText(SesionActiva.CodDepartamento);
    m_departamento->Exit();
    m_departamento->setHabilitado(false);
    lbDepartamento->setEnabled(false);
}

void PaginaValoresDefectoAut::LeeValores()
{
    ValoresDefectoImp& v = m_modelo.Valores();
    const std::optional<core::DateTime> fecha = cdeFecha->date();
    // A blank date becomes nullopt rather than an invalid QDate, which keeps "no default"
    // explicit.
    v.Fecha = fecha ? std::optional<QDate>(fecha->date()) : std::nullopt;
    v.Bultos = meBultos->text();
    QString peso = cePeso->text();
    v.Peso = peso.replace(u',', u'.').toDouble();
    v.Departamento = beDepartamento->text();
    v.TipoServicio = beCodTipoServ->text();
    v.Destinatario = edNomDes->text();
    v.Obs = mObs->text();
}

QString PaginaValoresDefectoAut::FiltroDepartamentos() const
{
    // Both codes must match, so departments of an equal customer code under another branch stay
    // out of the list.
    return u"V_COD_CLI = "_s + querytext::quoted(SesionActiva.CodCliente) + u" and V_COD_AGE = "_s + querytext::quoted(SesionActiva.CodAgencia);
}

// With excluded types 07 and 09 and own type 12 the result reads, quoting aside, (V_COD <> 07 and
// V_COD <> 09) and (V_COD = 12). A null, closed or empty table adds no condition, so a customer
// without own types is limited only by the exclusions.
QString PaginaValoresDefectoAut::FiltroTiposServicio(bool cliente, MemTable* excluidos, MemTable* propios)
{
    if (!cliente)
        return {};
    QString filtro;
    // A QString, not the builder: the joined parts are gone once the lambda returns.
    const auto codigos = [](MemTable& t, const QString& comparacion, const QString& union_) -> QString {
        QStringList partes;
        for (int i = 0; i < t.recordCount(); ++i)
            partes.append(comparacion + querytext::quoted(t.valueAt(i, t.fieldIndex(u"V_COD_TIPO_SERV"_s)).toString()));
        // The brackets hold the "or" group together: without them, "active and a or b" would let
        // type b through even when inactive.
        return u"("_s + partes.join(union_) + u")"_s;
    };
    if (excluidos && excluidos->isActive() && excluidos->recordCount() > 0)
        filtro = codigos(*excluidos, u"V_COD <> "_s, u" and "_s);
    if (propios && propios->isActive() && propios->recordCount() > 0) {
        if (!filtro.isEmpty())
            filtro += u" and "_s;
        filtro += codigos(*propios, u"V_COD = "_s, u" or "_s);
    }
    return filtro;
}

} // namespace recogidas
