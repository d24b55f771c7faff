#include "distribution/reports/PaginaAgenciaSacas.h"

#include "data/TfcdmConsultas.h"
#include "base/appListasChequeo.h"
#include "platform/widgets/CheckList.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

PaginaAgenciaSacas::PaginaAgenciaSacas(ContextoPagina<ModeloInfTrazSacas> contexto, QWidget* padre)
    : PaginaFormulario(u"tsAgencia"_s, u"&Agencia"_s, padre), m_contexto(contexto)
{
    auto* columna = new QVBoxLayout(this);
    chbTodas = new QCheckBox(u"Todas"_s, this);
    chbTodas->setObjectName(u"chbTodas"_s);
    chlbAgeCar = new widgets::CheckList(this);
    chlbAgeCar->setObjectName(u"chlbAgeCar"_s);
    chlbAgeCar->setAllBox(chbTodas);
    chbTodas->setChecked(true);
    columna->addWidget(chbTodas);
    columna->addWidget(chlbAgeCar, 1);
    connect(chlbAgeCar, &widgets::CheckList::itemCheckChanged, this, [this](int, bool marcado) {
        if (marcado && !chbTodas->isChecked() && chlbAgeCar->allChecked())
            chbTodas->setChecked(true);
    });
}

void PaginaAgenciaSacas::Carga()
{
    chlbAgeCar->clearItems();
    QStringList codigos;
    CargaListaChequeo(fcdmConsultas->tbConsAgencias, *chlbAgeCar, u"V_COD"_s, u"V_NOM"_s, codigos, QString(), QString(), QString(),
                      chbTodas->isChecked(), false, 0, false);
}

void PaginaAgenciaSacas::Lee(FiltroInfTrazSacas& filtro) const
{
    filtro.todasAgencias = chbTodas->isChecked();
    filtro.agencias = chlbAgeCar->checkedCodes();
}

} // namespace distribucion
