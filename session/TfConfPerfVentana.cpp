#include "session/TfConfPerfVentana.h"

#include "data/QueryFragment.h"
#include "base/gorbvisual.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"
#include "session/DialogButtons.h"
#include "session/PermisosDialogos.h"
#include "session/ProfileRights.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <tuple>

using namespace Qt::Literals::StringLiterals;
using querytext::quoted;

TfConfPerfVentana::TfConfPerfVentana(dataset::MemTable& tbConfPerf, QWidget* parent) : TfFormBase(parent), m_tabla(tbConfPerf)
{
    setObjectName(u"fConfPerfVentana"_s);
    setWindowTitle(u"Configurar perfiles"_s);
    resize(420, 380);

    auto* contenido = new QWidget(this);
    auto* column = new QVBoxLayout(contenido);
    pbxMenu = new widgets::PaintBox(contenido);
    pbxMenu->setObjectName(u"pbxMenu"_s);
    pbxMenu->setFixedHeight(25);
    pbxMenu->setPaintHandler([this](widgets::PaintBox* b) { PintaTitulo(b, m_captionMenuAcceso, nullptr, 0); });
    column->addWidget(pbxMenu);
    grConfPerf = addTableGrid(*column, contenido, u"grConfPerf"_s, m_tabla, {});
    tvConfPerf = grConfPerf->activeTableView();
    tvConfPerf->addColumn(u"tvConfPerfV_DES"_s, u"V_DES"_s, u"Perfil"_s)->setEditable(false);
    widgets::GridColumn* tipo = tvConfPerf->addColumn(u"tvConfPerfV_TIPO"_s, u"V_TIPO"_s, u"Tipo"_s);
    tipo->setKind(widgets::GridColumn::Kind::ImageCombo);
    QList<widgets::GridColumn::ImageItem> items;
    for (const QString& derecho : {u"SA"_s, u"NV"_s, u"SL"_s, u"LE"_s})
        items.append({derecho, ProfileRights::text(derecho), -1});
    tipo->setImageItems(items);

    std::tie(bAcepta, bCancela) = addAcceptCancel(*column, contenido, *this);
    setContenido(contenido);
    PreparaRejillaPermisos(*grConfPerf);
}

TfConfPerfVentana::~TfConfPerfVentana()
{
    tvConfPerf->setTable(nullptr);
}

void TfConfPerfVentana::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(grConfPerf, u"[F12] Aceptar, [Esc] Cancelar"_s);
    setDialogKeyHelp(*this, {}, bAcepta, bCancela);
}

void TfConfPerfVentana::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    bAcepta->setEnabled(TienePerfil() && DerechoPerfil() == u"LE"_s);
}

QString TfConfPerfVentana::TablaDerechos(TTipoPerf tipo)
{
    switch (tipo) {
    case TTipoPerf::tpAdm: return u"ACC_PERFILES_ADM_D"_s;
    case TTipoPerf::tpAge: return u"ACC_PERFILES_AGE_D"_s;
    case TTipoPerf::tpCR: return u"ACC_PERFILES_CR_D"_s;
    case TTipoPerf::tpFactu: return u"ACC_PERFILES_D"_s;
    }
    return {};
}

QString TfConfPerfVentana::Sentencias(TTipoPerf tipo, const QString& nomMenu, const dataset::MemTable& tbConfPerf)
{
    const QString tabla = TablaDerechos(tipo);
    const int id = tbConfPerf.fieldIndex(u"I_ID"_s);
    const int derecho = tbConfPerf.fieldIndex(u"V_TIPO"_s);
    const int nuevo = tbConfPerf.fieldIndex(u"B_NUEVO"_s);
    QStringList sentencias;
    for (const dataset::Change& cambio : tbConfPerf.changeLog().changes()) {
        if (cambio.type == dataset::ChangeType::Delete)
            continue;
        const QList<core::Variant>& v = cambio.newValues;
        const QString perfil = QString::number(v.value(id).toInt64());
        const QString valor = v.value(derecho).isEmpty() ? u"SA"_s : v.value(derecho).toString();
        if (v.value(nuevo).toBool())
            sentencias.append(u"insert into "_s + tabla + u" (I_ID_PERF, V_NOM_MENU, V_TIPO) values ("_s + perfil + u',' + quoted(nomMenu)
                              + u',' + quoted(valor) + u')');
        else
            sentencias.append(u"update "_s + tabla + u" set V_TIPO = "_s + quoted(valor)
                              + QueryFragment().add(u"I_ID_PERF = "_s + perfil).add(querytext::equals(u"V_NOM_MENU"_s, nomMenu)).text());
    }
    return sentencias.join(u' ');
}

void TfConfPerfVentana::done(int resultado)
{
    const bool aceptar = resultado == QDialog::Accepted;
    if (!CierrePermitido(aceptar, *bAcepta, m_tabla))
        return;
    if (aceptar && !EnviaSentencias(Sentencias(m_tipoPerf, m_nomMenuAcceso, m_tabla)))
        return;
    TfFormBase::done(resultado);
}
