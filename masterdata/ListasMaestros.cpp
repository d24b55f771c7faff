#include "masterdata/ListasMaestros.h"

#include "framework/forms/TfManBase.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridTableView.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

using namespace Qt::Literals::StringLiterals;

void MuestraCodigoYNombre(TfManBase& lista, dataset::MemTable& tabla, const QString& campoNombre, const QString& tituloNombre)
{
    widgets::GridTableView* vista = lista.grdManBaseDatosVista();
    vista->setTable(&tabla);
    vista->addColumn(u"grdManBaseDatosV_COD"_s, u"V_COD"_s, u"Código"_s);
    vista->addColumn(u"grdManBaseDatos"_s + campoNombre, campoNombre, tituloNombre);
}

QButtonGroup* CreaTipoBusqueda(QGroupBox& grupo)
{
    auto* botones = new QButtonGroup(&grupo);
    auto* layout = new QHBoxLayout(&grupo);
    const QString titulos[] = {u"[F5] Comienza por:"_s, u"[F6] Contiene:"_s, u"[F7] Es igual a:"_s};
    const QString nombres[] = {u"rbComienza"_s, u"rbContiene"_s, u"rbIgual"_s};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(titulos[i], &grupo);
        b->setObjectName(nombres[i]);
        botones->addButton(b, i);
        layout->addWidget(b);
    }
    botones->button(1)->setChecked(true);
    return botones;
}

QString Patron(const QString& texto, int tipoBusqueda)
{
    switch (tipoBusqueda) {
    case 0:
        return texto + u'%';
    case 2:
        return texto;
    default:
        return u'%' + texto + u'%';
    }
}

void CopiaFilaElegida(const dataset::MemTable& origen, dataset::MemTable* destino, const QStringList& camposLista,
                      const QStringList& camposDestino, const QStringList& camposListaEdits, const QList<QLineEdit*>& edits)
{
    if (destino) {
        const dataset::FrozenControls congelada(*destino);
        for (qsizetype i = 0; i < camposLista.size() && i < camposDestino.size(); ++i)
            destino->setValue(camposDestino[i], origen.value(camposLista[i]));
    }
    for (qsizetype i = 0; i < camposListaEdits.size() && i < edits.size(); ++i) {
        const core::Variant valor = origen.value(camposListaEdits[i]);
        edits[i]->setText(valor.isEmpty() ? QString() : valor.toString());
    }
}
