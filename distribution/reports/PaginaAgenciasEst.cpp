/*
 * Offers the branches of the statistics reports as a check list under a "Todas" box. The
 * constructor links the two and starts with the box ticked; Carga then fills the list from the
 * lookup table. The windows read the choice through Todas and Marcadas.
 */
#include "distribution/reports/PaginaAgenciasEst.h"

#include "data/TfcdmConsultas.h"
#include "base/DirectorioUsuario.h"
#include "base/appListasChequeo.h"
#include "framework/forms/TfFormBase.h"
#include "platform/widgets/CheckList.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

PaginaAgenciasEst::PaginaAgenciasEst(Contexto contexto, QWidget* padre)
    : PaginaFormulario(u"tsAgencias"_s, u"&Agencias"_s, padre), m_contexto(contexto)
{
    auto* caja = new QVBoxLayout(this);
    chbTodas = new QCheckBox(u"Todas"_s, this);
    chbTodas->setObjectName(u"chbTodas"_s);
    chlbAgencias = new widgets::CheckList(this);
    chlbAgencias->setObjectName(u"chlbAgencias"_s);
    chlbAgencias->setAllBox(chbTodas);
    chbTodas->setChecked(true);
    caja->addWidget(chbTodas);
    caja->addWidget(chlbAgencias, 1);
}

void PaginaAgenciasEst::Carga()
{
    // Emptied first, so that loading again does not start from the old items.
    chlbAgencias->clearItems();
    QStringList codigos;
    // Both tests must hold when platforms are left out: an active platform is excluded, and so is
    // an inactive ordinary branch.
    const QString filtro = m_contexto.sinPlataformas ? u"((B_ACTIVA = 'True') and (B_PLATAFORMA = 'False'))"_s : QString();
    CargaListaChequeo(fcdmConsultas->tbConsAgencias, *chlbAgencias, u"V_COD"_s, u"V_NOM"_s, codigos, filtro, QString(), QString(),
                      chbTodas->isChecked(), true, 0, false);
    if (!chbTodas->isChecked())
        GuardaListaChequeo(*chlbAgencias, QString(), DirectorioUsuario(u"ini"_s));
}

bool PaginaAgenciasEst::Todas() const
{
    return chbTodas->isChecked();
}

QStringList PaginaAgenciasEst::Marcadas() const
{
    return chlbAgencias->checkedCodes();
}

} // namespace distribucion
