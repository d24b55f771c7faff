/*
 * Fills a branch page from the shared branch table, optionally without platforms, and builds the
 * filter text for a user's active branches.
 */
#include "framework/forms/PaginaAgenciasEst.h"

#include "data/TfcdmConsultas.h"
#include "base/DirectorioUsuario.h"
#include "base/appListasChequeo.h"
#include "data/QueryFragment.h"

#include <QtWidgets/QCheckBox>

using namespace Qt::Literals::StringLiterals;

PaginaAgenciasEst::PaginaAgenciasEst(Contexto contexto, QWidget* padre)
    : PaginaListaConTodos({u"tsAgencias"_s, u"&Agencias"_s, u"chlbAgencias"_s, u"chbTodas"_s, u"Todas"_s}, {}, padre), m_contexto(contexto)
{
}

void PaginaAgenciasEst::Carga()
{
    const QString filtro = m_contexto.sinPlataformas ? u"((B_ACTIVA = 'True') and (B_PLATAFORMA = 'False'))"_s : QString();
    PaginaListaConTodos::Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s, filtro);
    if (!chbTodas()->isChecked())
        GuardaListaChequeo(*chlbLista(), QString(), DirectorioUsuario(u"ini"_s));
}

QString FiltroAgenciasActivasUsuario(const QString& tipoUsuario, const QString& codCentroRegional)
{
    QString filtro = u"B_ACTIVA <> 0"_s;
    // Type 2 with centre 05 gets the extra V_COD_CR condition joined by and; other types keep the
    // base filter alone. The code goes through querytext::quoted because it enters the text as a
    // literal.
    if (tipoUsuario == u"2")
        filtro += u" and V_COD_CR = "_s + querytext::quoted(codCentroRegional);
    return filtro;
}
