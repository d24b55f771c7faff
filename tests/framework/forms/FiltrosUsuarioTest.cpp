#include "framework/forms/FiltrosUsuario.h"

#include "framework/forms/TfGuardaFiltroActual.h"
#include "tests/support/TempDir.h"

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The folder's files, sorted: what "ls" shows.
QStringList ficherosDe(const testsupport::TempDir& carpeta)
{
    return QDir(carpeta.path()).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(FiltrosUsuario, BorrarUnFiltroRenumeraLosSiguientesYSinSuFicheroNoCambiaNada)
{
    const struct {
        const char* que;
        int borrado;
        QStringList nombres;  // the list after the deletion
        QStringList ficheros; // each file's content after it, in file order
    } casos[] = {
        {"the second of three: the third's file becomes the second's", 1, {u"uno"_s, u"tres"_s}, {u"f-uno"_s, u"f-tres"_s}},
        {"the first", 0, {u"dos"_s, u"tres"_s}, {u"f-dos"_s, u"f-tres"_s}},
        {"the last", 2, {u"uno"_s, u"dos"_s}, {u"f-uno"_s, u"f-dos"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const testsupport::TempDir carpeta;
        const FiltrosUsuario filtros(carpeta.path(), u"fInfTrazSacas"_s);
        QStringList nombres = {u"uno"_s, u"dos"_s, u"tres"_s};
        filtros.GuardaNombres(nombres);
        for (int i = 0; i < nombres.size(); ++i)
            carpeta.write(u"fInfTrazSacas%1.ini"_s.arg(i), ("f-" + nombres[i]).toUtf8());
        ASSERT_TRUE(filtros.Borra(nombres, c.borrado));
        EXPECT_EQ(nombres, c.nombres);
        EXPECT_EQ(filtros.Nombres(), c.nombres);
        EXPECT_EQ(ficherosDe(carpeta), (QStringList{u"fInfTrazSacas0.ini"_s, u"fInfTrazSacas1.ini"_s, u"fInfTrazSacasFiltrosUsuario.txt"_s}));
        QStringList contenidos;
        for (int i = 0; i < 2; ++i)
            contenidos << QString::fromUtf8(carpeta.read(u"fInfTrazSacas%1.ini"_s.arg(i)));
        EXPECT_EQ(contenidos, c.ficheros);
    }

    const testsupport::TempDir carpeta;
    const FiltrosUsuario filtros(carpeta.path(), u"fInfTrazSacas"_s);
    QStringList nombres = {u"uno"_s, u"dos"_s};
    filtros.GuardaNombres(nombres);
    carpeta.write(u"fInfTrazSacas0.ini"_s, "f-uno");
    EXPECT_FALSE(filtros.Borra(nombres, 1)) << "its file is missing";
    EXPECT_FALSE(filtros.Borra(nombres, 5));
    EXPECT_EQ(nombres, (QStringList{u"uno"_s, u"dos"_s}));
    EXPECT_EQ(filtros.Nombres(), nombres);
    EXPECT_EQ(ficherosDe(carpeta), (QStringList{u"fInfTrazSacas0.ini"_s, u"fInfTrazSacasFiltrosUsuario.txt"_s}));
    EXPECT_TRUE(FiltrosUsuario(carpeta.file(u"otra"_s), u"fInfTrazSacas"_s).Nombres().isEmpty()) << "no list: no names";
}

TEST(TfGuardaFiltroActual, AceptarEsperaUnNombreYLoDevuelve)
{
    std::unique_ptr<TfGuardaFiltroActual> d(TfFormBase::Nuevo<TfGuardaFiltroActual>());
    EXPECT_EQ(d->windowTitle(), u"Guardar filtro actual"_s);
    EXPECT_FALSE(d->bAcepta->isEnabled());
    d->edNombreFiltro->setText(u"   "_s);
    EXPECT_FALSE(d->bAcepta->isEnabled());
    d->edNombreFiltro->setText(u"  Mañana de lunes "_s);
    ASSERT_TRUE(d->bAcepta->isEnabled());
    d->bAcepta->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->NombreFiltroActual(), u"Mañana de lunes"_s);

    std::unique_ptr<TfGuardaFiltroActual> cancelado(TfFormBase::Nuevo<TfGuardaFiltroActual>());
    cancelado->edNombreFiltro->setText(u"otro"_s);
    cancelado->bCancela->click();
    EXPECT_EQ(cancelado->result(), QDialog::Rejected);
    EXPECT_TRUE(cancelado->NombreFiltroActual().isEmpty());
}
