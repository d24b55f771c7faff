/*
 * Builds the code panel above the data panel and drives the preparation of a keyed record.
 * PreparaFormulario empties the list of details, lets the descendant fill it through AnadeDetalle,
 * and InicializaFormulario then opens each one with AbreDetalle. The same list serves
 * FiltraDetalles later, so it has to match the current master record.
 */
#include "framework/forms/KeyedEditDialog.h"

#include "data/LookupOperations.h"
#include "data/TableOperations.h"
#include "base/gorbFormularios.h"
#include "base/gorbStrs.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/TextEdit.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

KeyedEditDialog::KeyedEditDialog(const QString& nombreBarras, QWidget* parent) : EditDialog(nombreBarras, parent)
{
    m_pnCodigo = new QFrame(this);
    m_pnCodigo->setObjectName(u"pnCodigo"_s);
    auto* codigo = new QHBoxLayout(m_pnCodigo);
    m_lbCodigo = new QLabel(u"Código"_s, m_pnCodigo);
    m_lbCodigo->setObjectName(u"lbCodigo"_s);
    m_cdbeCodigo = new widgets::TextEdit(m_pnCodigo);
    m_cdbeCodigo->setObjectName(u"cdbeCodigo"_s);
    m_lbCodigo->setBuddy(m_cdbeCodigo);
    codigo->addWidget(m_lbCodigo);
    codigo->addWidget(m_cdbeCodigo);
    codigo->addStretch(1);
    cuerpo()->addWidget(m_pnCodigo);

    m_pnDatos = new QFrame(this);
    m_pnDatos->setObjectName(u"pnDatos"_s);
    // The stretch of 1 gives the spare height to the data panel.
    cuerpo()->addWidget(m_pnDatos, 1);
}

KeyedEditDialog::~KeyedEditDialog() = default;

void KeyedEditDialog::AnadeDetalle(MemTable* tabla, const QStringList& campos, const QList<core::Variant>& valores)
{
    m_detalles.append({tabla, campos, valores});
}

void KeyedEditDialog::LimpiaDetalles()
{
    m_detalles.clear();
}

// Empty by default: a dialog without details need not override it.
void KeyedEditDialog::RegistraDetalles()
{
}

void KeyedEditDialog::PreparaFormulario()
{
    // Without clearing first, a second preparation would register every detail twice, with the old
    // key values beside the new.
    LimpiaDetalles();
    RegistraDetalles();
    InicializaFormulario(Modo() == TModoDatos::moInsercion || Modo() == TModoDatos::moCopia);
}

void KeyedEditDialog::HabilitaCodigo(bool habilitar)
{
    // A disabled panel reports its controls disabled: it is enabled before them and disabled after.
    if (habilitar)
        m_pnCodigo->setEnabled(true);
    HabilitaControles(m_pnCodigo, habilitar);
    if (!habilitar)
        m_pnCodigo->setEnabled(false);
}

void KeyedEditDialog::FiltraDetalles(bool soloLocales)
{
    // TablaDetalle is a QPointer, so a table destroyed since its registration reads as null and is
    // passed over.
    for (const TDetalle& d : std::as_const(m_detalles))
        if (d.TablaDetalle && (!soloLocales || EsTablaLocal(*d.TablaDetalle)))
            FiltraDetalle(*d.TablaDetalle, d.CamposClave, u"="_s, d.ValoresClave);
}

void KeyedEditDialog::InicializaFormulario(bool habilitaCodigo)
{
    HabilitaCodigo(habilitaCodigo);
    for (const TDetalle& d : std::as_const(m_detalles))
        if (d.TablaDetalle)
            AbreDetalle(d);
    // The copy comes after the details are open, as it takes their tables along with the master.
    if (Modo() == TModoDatos::moCopia && tabla()) {
        QList<MemTable*> detalles;
        for (const TDetalle& d : std::as_const(m_detalles))
            if (d.TablaDetalle)
                detalles.append(d.TablaDetalle.data());
        CopiaRegistroMaestroDetalle(*tabla(), detalles);
    }
    // Runs after the copy, so the starting values are taken with the copied record in place.
    guardaValoresIniciales();
    // In a mode that locks the code, or while the dialog is still hidden, the focus stays where it
    // is.
    if (m_cdbeCodigo->isEnabled() && m_cdbeCodigo->isVisible())
        m_cdbeCodigo->setFocus(Qt::OtherFocusReason);
}

void KeyedEditDialog::CargaAyudasTeclado()
{
    EditDialog::CargaAyudasTeclado();
    setAyudaTeclado(m_cdbeCodigo, rsgTeclasEdBase.text());
}
