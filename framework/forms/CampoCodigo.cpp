/*
 * Pairs a code edit with a read-only description and fills both from a lookup table. The public
 * constructors go through the private one, which makes the two edits; only the lookup kind
 * connects their signals. There Exit validates a typed code and ButtonClick takes one from a list.
 * They share the form's strContenido, which Exit compares and ButtonClick updates, so a chosen
 * code is not looked up again on leaving.
 */
#include "framework/forms/CampoCodigo.h"

#include "data/LookupOperations.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

QLabel* nuevaEtiqueta(QWidget& padre, const QString& sufijo, const QString& caption)
{
    auto* l = new QLabel(caption, &padre);
    l->setObjectName(u"lb"_s + sufijo);
    return l;
}

} // namespace

// The field is a child of dueno, while both edits are given padre as their parent.
CampoCodigo::CampoCodigo(QObject& dueno, QWidget& padre, const QString& pista, QLabel* etiqueta)
    : QObject(&dueno), m_etiqueta(etiqueta)
{
    m_codigo = new widgets::ButtonEdit(&padre);
    m_codigo->addButton(QIcon(), pista);
    m_descripcion = new widgets::TextEdit(&padre);
    m_descripcion->setReadOnly(true);
    m_descripcion->setFocusPolicy(Qt::NoFocus);
}

CampoCodigo::CampoCodigo(TfFormBase& form, QWidget& padre, const QString& nombreCodigo, const QString& nombreDescripcion,
                         const QString& pista, std::function<dataset::MemTable&()> tabla, const QString& claseLista,
                         std::function<QString()> filtro)
    : CampoCodigo(form, padre, pista, nullptr)
{
    m_form = &form;
    m_tabla = std::move(tabla);
    m_claseLista = claseLista;
    m_filtro = std::move(filtro);
    m_codigo->setObjectName(nombreCodigo);
    m_descripcion->setObjectName(nombreDescripcion);
    // The row is made without a parent, so the caller has to add it to a layout through fila().
    m_fila = new QHBoxLayout;
    m_fila->addWidget(m_codigo);
    m_fila->addWidget(m_descripcion, 1);
    connect(m_codigo, &widgets::ButtonEdit::exited, this, [this] { TfFormBase::EjecutaComando([this] { Exit(); }); });
    connect(m_codigo, &widgets::ButtonEdit::buttonClicked, this, [this] { TfFormBase::EjecutaComando([this] { ButtonClick(); }); });
}

CampoCodigo::CampoCodigo(QObject& dueno, QWidget& padre, const QString& sufijo, const QString& caption)
    : CampoCodigo(dueno, padre, u"Buscar"_s, nuevaEtiqueta(padre, sufijo, caption))
{
    m_codigo->setObjectName(u"bebd"_s + sufijo);
    m_descripcion->setObjectName(u"ed"_s + sufijo);
}

// The twin shares the label, so setHabilitado on either field also switches the label of the
// other.
CampoCodigo* CampoCodigo::Gemelo()
{
    return new CampoCodigo(*parent(), *m_codigo->parentWidget(), u"Buscar"_s, m_etiqueta);
}

QList<QWidget*> CampoCodigo::controles() const
{
    QList<QWidget*> c;
    if (m_etiqueta)
        c.append(m_etiqueta);
    c.append(m_codigo);
    c.append(m_descripcion);
    return c;
}

void CampoCodigo::setHabilitado(bool habilitado)
{
    for (QWidget* w : controles())
        w->setEnabled(habilitado);
}

void CampoCodigo::Describe(dataset::MemTable& tabla, const QString& columna, const QString& filtro) const
{
    if (!tabla.isActive()) {
        // Clearing an empty box changes nothing but costs a focus search.
        if (!m_descripcion->text().isEmpty())
            m_descripcion->clear();
    } else {
        ValidaCodigoEdits(tabla, {core::Variant(m_codigo->text())}, u"V_COD"_s, filtro, true, {m_descripcion}, {columna});
    }
}

// For lookup fields only: a header field has no m_form, and its m_tabla and m_filtro are empty
// functions that would throw when called.
void CampoCodigo::Exit()
{
    Q_ASSERT(m_form);
    // The raw text is compared but the trimmed text is looked up: with strContenido at "12",
    // typing "12 " still runs a lookup, for "12".
    if (m_codigo->text() == m_form->strContenido())
        return;
    ValidaCodigoEdits(m_tabla(), {core::Variant(m_codigo->text().trimmed())}, u"V_COD"_s, m_filtro(), true, {m_codigo, m_descripcion},
                      {u"V_COD"_s, m_campoDescripcion});
    // An emptied code must not keep the previous description beside it.
    if (m_codigo->text().isEmpty())
        m_descripcion->clear();
    if (m_trasElegir)
        m_trasElegir(false);
}

void CampoCodigo::ButtonClick()
{
    Q_ASSERT(m_form);
    // The menu name alone decides the source of both texts: while m_nomMenuLista is empty, name
    // and caption come from the form. When nothing is selected, strContenido stays as it was and
    // m_trasElegir is not called.
    if (!SeleccionaRegistroEdits(FabricaFormularioLista(m_claseLista), {u"V_COD"_s, m_campoDescripcion}, {m_codigo, m_descripcion},
                                 m_nomMenuLista.isEmpty() ? m_form->NomMenu() : m_nomMenuLista,
                                 m_nomMenuLista.isEmpty() ? m_form->CaptionMenu() : m_captionMenuLista, m_campoDescripcion, m_filtro(), true))
        return;
    // Leaving the code now does not look it up again.
    m_form->setStrContenido(m_codigo->text());
    if (m_trasElegir)
        m_trasElegir(true);
}
