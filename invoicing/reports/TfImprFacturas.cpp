/*
 * Asks which invoice reports to print and condenses the answer into m_modo. The radio group drives
 * the two check boxes, and the print button reads all three before closing the dialog as accepted.
 * Closing it the other way leaves m_modo as it was, so the caller should read it only after
 * acceptance.
 */
#include "invoicing/reports/TfImprFacturas.h"

#include "platform/widgets/RadioGroup.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfImprFacturas::TfImprFacturas(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fImprFacturas"_s);
    setWindowTitle(u"Impresión de facturación"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* contenido = new QWidget(this);
    contenido->setObjectName(u"pnContenido"_s);
    auto* columna = new QVBoxLayout(contenido);
    rgFacturas = new widgets::RadioGroup(u" Informes a imprimir "_s, contenido);
    rgFacturas->setObjectName(u"rgFacturas"_s);
    rgFacturas->setColumns(2);
    rgFacturas->addItem(u"Configurado para el cliente"_s);
    rgFacturas->addItem(u"Seleccionar impresión"_s);
    rgFacturas->setItemIndex(0);
    columna->addWidget(rgFacturas);
    auto* casillas = new QHBoxLayout;
    chbFacturas = new QCheckBox(u"Facturas"_s, contenido);
    chbFacturas->setObjectName(u"chbFacturas"_s);
    chbFacturasDet = new QCheckBox(u"Facturas detalladas"_s, contenido);
    chbFacturasDet->setObjectName(u"chbFacturasDet"_s);
    casillas->addWidget(chbFacturas);
    casillas->addWidget(chbFacturasDet);
    casillas->addStretch(1);
    columna->addLayout(casillas);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bImprimir = new QPushButton(u"Imprimir"_s, contenido);
    bImprimir->setObjectName(u"bImprimir"_s);
    bImprimir->setDefault(true);
    bCerrar = new QPushButton(u"Cerrar"_s, contenido);
    bCerrar->setObjectName(u"bCerrar"_s);
    botones->addWidget(bImprimir);
    botones->addWidget(bCerrar);
    columna->addLayout(botones);
    setContenido(contenido);
    // Index 0 was set before the signal was connected, so this call brings the boxes to their
    // matching state: ticked and disabled.
    rgFacturasPropertiesChange();
    connect(rgFacturas, &widgets::RadioGroup::itemIndexChanged, this, [this] { rgFacturasPropertiesChange(); });
    connect(bImprimir, &QPushButton::clicked, this, [this] { bImprimirClick(); });
    connect(bCerrar, &QPushButton::clicked, this, [this] { bCerrarClick(); });
}

void TfImprFacturas::rgFacturasPropertiesChange()
{
    // Only index 1 unlocks the boxes; an index of -1, with nothing selected, is treated like the
    // customer's configuration.
    const bool eligiendo = rgFacturas->itemIndex() == 1;
    for (QCheckBox* c : {chbFacturas, chbFacturasDet}) {
        c->setEnabled(eligiendo);
        // Going back to index 0 discards the user's ticks, so a later change to index 1 starts
        // again with both boxes ticked.
        if (!eligiendo)
            c->setChecked(true);
    }
}

void TfImprFacturas::bImprimirClick()
{
    // With index 0 all three fields become true. With index 1 they follow the boxes: only
    // "Facturas detalladas" ticked gives configurado false, facturas false and detalladas true.
    // They are stored before done() because the caller reads them once the dialog has ended.
    m_modo.configurado = rgFacturas->itemIndex() != 1;
    m_modo.facturas = m_modo.configurado || chbFacturas->isChecked();
    m_modo.detalladas = m_modo.configurado || chbFacturasDet->isChecked();
    done(QDialog::Accepted);
}

void TfImprFacturas::bCerrarClick()
{
    done(QDialog::Rejected);
}

void TfImprFacturas::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString teclas = u"[Intro] Imprimir, [Esc] Cerrar"_s;
    for (QWidget* w : std::initializer_list<QWidget*>{chbFacturas, chbFacturasDet, bImprimir})
        setAyudaTeclado(w, teclas);
    // Help is set on each radio button of the group, with the arrow keys added to the common text.
    for (int i = 0; i < rgFacturas->itemCount(); ++i)
        setAyudaTeclado(rgFacturas->button(i), u"[Flechas] Elegir, "_s + teclas);
    setAyudaTeclado(bCerrar, u"[Intro, Esc] Cerrar"_s);
}
