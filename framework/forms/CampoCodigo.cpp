#include "framework/forms/CampoCodigo.h"

#include "data/LookupOperations.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/TfFormBase.h"
#include "platform/widgets/ButtonEdit.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;

CampoCodigo::CampoCodigo(TfFormBase& form, QWidget& padre, const QString& nombreCodigo, const QString& nombreDescripcion,
                         const QString& pista, std::function<dataset::MemTable&()> tabla, const QString& claseLista,
                         std::function<QString()> filtro)
    : QObject(&form), m_form(form), m_tabla(std::move(tabla)), m_claseLista(claseLista), m_filtro(std::move(filtro))
{
    m_codigo = new widgets::ButtonEdit(&padre);
    m_codigo->setObjectName(nombreCodigo);
    m_codigo->addButton(QIcon(), pista);
    m_descripcion = new QLineEdit(&padre);
    m_descripcion->setObjectName(nombreDescripcion);
    m_descripcion->setReadOnly(true);
    m_descripcion->setFocusPolicy(Qt::NoFocus);
    m_fila = new QHBoxLayout;
    m_fila->addWidget(m_codigo);
    m_fila->addWidget(m_descripcion, 1);
    connect(m_codigo, &widgets::ButtonEdit::exited, this, [this] { TfFormBase::EjecutaComando([this] { Exit(); }); });
    connect(m_codigo, &widgets::ButtonEdit::buttonClicked, this, [this] { TfFormBase::EjecutaComando([this] { ButtonClick(); }); });
}

void CampoCodigo::Exit()
{
    if (m_codigo->text() == m_form.strContenido())
        return;
    ValidaCodigoEdits(m_tabla(), {core::Variant(m_codigo->text().trimmed())}, u"V_COD"_s, m_filtro(), true, {m_codigo, m_descripcion},
                      {u"V_COD"_s, m_campoDescripcion});
    if (m_codigo->text().isEmpty())
        m_descripcion->clear();
}

void CampoCodigo::ButtonClick()
{
    if (SeleccionaRegistroEdits(FabricaFormularioLista(m_claseLista), {u"V_COD"_s, m_campoDescripcion}, {m_codigo, m_descripcion},
                                m_form.NomMenu(), m_form.CaptionMenu(), m_campoDescripcion, m_filtro(), true))
        // Leaving the code now does not look it up again.
        m_form.setStrContenido(m_codigo->text());
}
