/*
 * Exercises the stored user filters and the dialog that asks for a new filter's name. A list file
 * holds the names and the name at index i owns the ini file numbered i, so a deletion has to move
 * the later files down as well as rewrite the list. The first two tests check this on real files
 * in temporary folders, with and without a failing step. The last two drive the dialog through its
 * editor and buttons, one of them with a profile table that TfFormBase shares among forms and that
 * must be detached afterwards.
 */
#include "framework/forms/FiltrosUsuario.h"

#include "base/appGlobales.h"
#include "framework/forms/TfGuardaFiltroActual.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// The folder's files, sorted: what "ls" shows.
QStringList ficherosDe(const testsupport::TempDir& carpeta)
{
    return QDir(carpeta.path()).entryList(QDir::Files, QDir::Name);
}

// The files of a deletion where file step n (0 the first) fails: the renames in their order, then
// the list's write.
class FiltrosQueFallan : public FiltrosUsuario {
public:
    FiltrosQueFallan(const QString& carpeta, int fallo) : FiltrosUsuario(carpeta, u"fInfTrazabilidad"_s), m_fallo(fallo) {}
    // One counter serves both overrides, which makes the write of the list the step after the last
    // rename. It is mutable because the overridden methods are const.
    mutable int pasos = 0;

protected:
    bool renombra(const QString& de, const QString& a) const override
    {
        // Undoing a failed step is never itself made to fail.
        if (m_deshaciendo || pasos++ != m_fallo)
            return FiltrosUsuario::renombra(de, a);
        // Raised before the failure is reported, so the renames that undo the earlier steps go
        // straight to the base class and are not counted.
        m_deshaciendo = true;
        return false;
    }
    void escribeNombres(const QStringList& nombres) const override
    {
        // The exception leaves before the base class is called, so the list on disk is still the
        // old one. A rename reports its failure by returning false instead.
        if (!m_deshaciendo && pasos++ == m_fallo) {
            m_deshaciendo = true;
            throw std::runtime_error("disk full");
        }
        FiltrosUsuario::escribeNombres(nombres);
    }

private:
    int m_fallo;
    // Never lowered again: an object fails once at most and then acts like its base class, so each
    // failing step needs a new object.
    mutable bool m_deshaciendo = false;
};

// Each name of the list with the content of its filter's file ("" when it has none).
QStringList nombresConFicheros(const testsupport::TempDir& carpeta)
{
    // A plain object reads the folder back, so the result shows what is on disk and not what the
    // failing object or the caller's list holds.
    const FiltrosUsuario filtros(carpeta.path(), u"fInfTrazabilidad"_s);
    QStringList out;
    const QStringList nombres = filtros.Nombres();
    for (int i = 0; i < nombres.size(); ++i) {
        QFile f(filtros.Fichero(i));
        // A lost file shows as "dos=" and a misplaced one as "dos=f-tres", so one comparison
        // covers the names, their order and their files.
        out << nombres[i] + u'=' + (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString());
    }
    return out;
}

} // namespace

TEST(FiltrosUsuario, UnPasoDelBorradoQueFallaDejaCadaNombreConSuFichero)
{
    // Deleting "dos" of four: set aside file 1, move 2 to 1 and 3 to 2, write the list.
    const QStringList antes = {u"uno=f-uno"_s, u"dos=f-dos"_s, u"tres=f-tres"_s, u"cuatro=f-cuatro"_s};
    const QStringList despues = {u"uno=f-uno"_s, u"tres=f-tres"_s, u"cuatro=f-cuatro"_s};
    // Values 0 to 2 hit the three renames and 3 the write of the list; 4 lies past the last step,
    // so that deletion goes through.
    for (int fallo = 0; fallo <= 4; ++fallo) {
        SCOPED_TRACE(fallo);
        const testsupport::TempDir carpeta;
        const FiltrosQueFallan filtros(carpeta.path(), fallo);
        QStringList nombres = {u"uno"_s, u"dos"_s, u"tres"_s, u"cuatro"_s};
        // Saved through a plain object because a write through filtros would count as step 0 and
        // shift the numbering, or fail right here.
        FiltrosUsuario(carpeta.path(), u"fInfTrazabilidad"_s).GuardaNombres(nombres);
        for (int i = 0; i < nombres.size(); ++i)
            carpeta.write(u"fInfTrazabilidad%1.ini"_s.arg(i), ("f-" + nombres[i]).toUtf8());
        // Borra takes the caller's list and shortens it on success, so the comparison after a
        // failure needs a copy made beforehand.
        const QStringList enLista = nombres;
        if (fallo < 4) {
            // A rename that returns false and a write that throws must both reach the caller as an
            // exception.
            EXPECT_THROW(filtros.Borra(nombres, 1), std::runtime_error);
            EXPECT_EQ(nombres, enLista) << "the caller's list is kept";
            EXPECT_EQ(nombresConFicheros(carpeta), antes);
        } else {
            EXPECT_TRUE(filtros.Borra(nombres, 1)) << "no step fails";
            EXPECT_EQ(nombresConFicheros(carpeta), despues);
        }
        // The file set aside must be gone either way: moved back after a failure, removed after a
        // success.
        EXPECT_TRUE(ficherosDe(carpeta).filter(u".borrado"_s).isEmpty()) << ficherosDe(carpeta).join(u' ').toStdString();
    }
}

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
        // Comparing the whole folder also catches a leftover fInfTrazSacas2.ini, which reading
        // files 0 and 1 would miss.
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
    // Only "uno" gets a file, so "dos" is listed without one. Deleting it is refused with false,
    // not with an exception, and so is index 5, which is beyond the two names.
    carpeta.write(u"fInfTrazSacas0.ini"_s, "f-uno");
    EXPECT_FALSE(filtros.Borra(nombres, 1)) << "its file is missing";
    EXPECT_FALSE(filtros.Borra(nombres, 5));
    EXPECT_EQ(nombres, (QStringList{u"uno"_s, u"dos"_s}));
    EXPECT_EQ(filtros.Nombres(), nombres);
    EXPECT_EQ(ficherosDe(carpeta), (QStringList{u"fInfTrazSacas0.ini"_s, u"fInfTrazSacasFiltrosUsuario.txt"_s}));
    // The folder "otra" is never created, and reading its names must still give an empty list.
    EXPECT_TRUE(FiltrosUsuario(carpeta.file(u"otra"_s), u"fInfTrazSacas"_s).Nombres().isEmpty()) << "no list: no names";
}

TEST(TfGuardaFiltroActual, AceptarEsperaUnNombreYLoDevuelve)
{
    std::unique_ptr<TfGuardaFiltroActual> d(TfFormBase::Nuevo<TfGuardaFiltroActual>());
    EXPECT_EQ(d->windowTitle(), u"Guardar filtro actual"_s);
    EXPECT_FALSE(d->bAcepta->isEnabled());
    // Blanks alone do not count as a name.
    d->edNombreFiltro->setText(u"   "_s);
    EXPECT_FALSE(d->bAcepta->isEnabled());
    d->edNombreFiltro->setText(u"  Mañana de lunes "_s);
    ASSERT_TRUE(d->bAcepta->isEnabled());
    d->bAcepta->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // The outer blanks are trimmed and the inner ones kept.
    EXPECT_EQ(d->NombreFiltroActual(), u"Mañana de lunes"_s);

    std::unique_ptr<TfGuardaFiltroActual> cancelado(TfFormBase::Nuevo<TfGuardaFiltroActual>());
    cancelado->edNombreFiltro->setText(u"otro"_s);
    cancelado->bCancela->click();
    EXPECT_EQ(cancelado->result(), QDialog::Rejected);
    // The typed text must not come out of a cancelled dialog.
    EXPECT_TRUE(cancelado->NombreFiltroActual().isEmpty());
}

TEST(TfGuardaFiltroActual, AceptarPideElDerechoLEDeLaEntradaDelMenu)
{
    // SesionActiva is global and changed below, so the guard has to exist before the first
    // assignment.
    testsupport::SesionActivaGuard sesion;
    DataModules d;
    SesionActiva.TipoLogin = LoginKind::Branch;
    SesionActiva.BaseDatosActiva = u"ACTUAL"_s;
    DataModules::openLocal(d.client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnInfLE"_s}, {u"V_TIPO"_s, u"LE"_s}},
                                                 {{u"V_NOM_MENU"_s, u"bbtnInfSL"_s}, {u"V_TIPO"_s, u"SL"_s}}});
    // TfFormBase keeps a pointer to a table owned by the local d, which is why it is set back to
    // null before the test ends.
    TfFormBase::setTablaPerfiles(&d.client.tbPerfiles);
    // The cases are a row of type LE, a row of another type, a menu entry with no row and no menu
    // entry at all; only the first may accept.
    const struct {
        const char* menu;
        bool acepta;
    } casos[] = {{"bbtnInfLE", true}, {"bbtnInfSL", false}, {"bbtnSinFila", false}, {"", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.menu);
        std::unique_ptr<TfGuardaFiltroActual> dlg(TfFormBase::Nuevo<TfGuardaFiltroActual>());
        dlg->setNomMenu(QString::fromUtf8(c.menu));
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
        EXPECT_FALSE(dlg->bAcepta->isEnabled()) << "no name yet";
        dlg->edNombreFiltro->setText(u"Lunes"_s);
        // A name is needed but not enough: without the right the button stays disabled.
        EXPECT_EQ(dlg->bAcepta->isEnabled(), c.acepta);
        MessageBoxRecorder cajas;
        // Clicking a disabled button does nothing in Qt, so the refused cases end without
        // acceptance, and the recorder confirms that no message appears either.
        dlg->bAcepta->click();
        EXPECT_EQ(dlg->result() == QDialog::Accepted, c.acepta);
        EXPECT_TRUE(cajas.boxes().isEmpty());
    }
    TfFormBase::setTablaPerfiles(nullptr);
    std::unique_ptr<TfGuardaFiltroActual> dlg(TfFormBase::Nuevo<TfGuardaFiltroActual>());
    QStringList textos;
    for (const QLabel* l : dlg->findChildren<QLabel*>())
        textos << l->text();
    EXPECT_TRUE(textos.contains(u"Nombre filtro"_s)) << textos.join(u'|').toStdString();
}
