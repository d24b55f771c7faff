#include "distribution/reports/PaginaTipoServDis.h"

#include "data/TfcdmConsultas.h"
#include "base/appListasChequeo.h"
#include "platform/widgets/CheckList.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

PaginaTipoServDis::PaginaTipoServDis(ContextoPagina<ModeloInfEnviosDistribucion> contexto, QWidget* padre)
    : PaginaFormulario(u"tsTipoServicio"_s, u"Tipo &servicio"_s, padre), m_contexto(contexto)
{
    auto* columna = new QVBoxLayout(this);
    chbTodosTipoServ = new QCheckBox(u"Todos"_s, this);
    chbTodosTipoServ->setObjectName(u"chbTodosTipoServ"_s);
    chlbTipoServ = new widgets::CheckList(this);
    chlbTipoServ->setObjectName(u"chlbTipoServ"_s);
    chlbTipoServ->setAllBox(chbTodosTipoServ);
    chbTodosTipoServ->setChecked(true);
    columna->addWidget(chbTodosTipoServ);
    columna->addWidget(chlbTipoServ, 1);
}

void PaginaTipoServDis::Carga()
{
    chlbTipoServ->clearItems();
    QStringList codigos;
    CargaListaChequeo(fcdmConsultas->tbConsTipoServ, *chlbTipoServ, u"V_COD"_s, u"V_DES"_s, codigos, QString(), QString(), QString(),
                      chbTodosTipoServ->isChecked(), false, 0, false);
}

void PaginaTipoServDis::Lee(FiltroInfEnviosDistribucion& filtro) const
{
    filtro.todosTiposServ = chbTodosTipoServ->isChecked();
    filtro.tiposServ = chlbTipoServ->checkedCodes();
}

} // namespace distribucion
