"""The naming check of the page headers over small trees made in a temporary folder, one case a tree."""
import contextlib
import io
import os
import runpy
import sys
import tempfile
import types
import unittest

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
check_names = types.SimpleNamespace(**runpy.run_path(os.path.join(HERE, '..', '..', 'scripts', 'check-names.py')))


def pagina(cuerpo, clase='PaginaPrueba'):
    """A page header whose class body is cuerpo (its first line is the header's line 5)."""
    return (f'#pragma once\n\n#include "framework/forms/PaginaFormulario.h"\n\nclass {clase} : public PaginaFormulario {{\n'
            f'    Q_OBJECT\n\npublic:\n{cuerpo}}};\n')


CASES = [
    # (what, files of the tree, refusals expected as "path:line: kind name")
    ('an English member function is refused', {'shipments/form/PaginaPrueba.h': pagina('    void loadData();\n')},
     ['shipments/form/PaginaPrueba.h:9: member function loadData']),
    ('its Spanish name passes', {'shipments/form/PaginaPrueba.h': pagina('    void CargaDatos();\n')}, []),
    ('English classes, structs and members of every kind, nested ones too', {
        'pickups/form/PaginaPrueba.h': pagina(
            '    struct Context {\n'
            '        QWidget* owner = nullptr;\n'
            '        std::function<void()> refreshIcons;\n'
            '    };\n'
            '    bool isShown() const { return m_visible; }\n'
            '    void AsignaLado(int lado, const QString& texto = {});\n'
            'private:\n'
            '    QLineEdit* m_edit = nullptr;\n'
            '    QHash<QString, QList<int>> m_filas;\n'),
        'distribution/reports/PaginaFiltroDis.h': pagina('', clase='ShipmentFilterPage'),
     }, ['pickups/form/PaginaPrueba.h:9: struct Context', 'pickups/form/PaginaPrueba.h:10: member variable owner',
         'pickups/form/PaginaPrueba.h:11: member variable refreshIcons', 'pickups/form/PaginaPrueba.h:13: member function isShown',
         'pickups/form/PaginaPrueba.h:16: member variable m_edit', 'distribution/reports/PaginaFiltroDis.h:5: class ShipmentFilterPage']),
    ('a declaration after an inline constructor and an enumeration is read', {
        'shipments/form/PaginaPrueba.h': pagina(
            '    enum class Bloque { Origen, Destino };\n'
            '    explicit PaginaPrueba(QWidget* padre) : PaginaFormulario(padre), m_filas{1} {}\n'
            '    void updateAll();\n'),
     }, ['shipments/form/PaginaPrueba.h:11: member function updateAll']),
    ('what Qt imposes passes', {
        'masterdata/PaginaPrueba.h': pagina(
            '    bool eventFilter(QObject* watched, QEvent* event) override;\n'
            'protected:\n'
            '    void showEvent(QShowEvent* event) override;\n'
            '    void keyPressEvent(QKeyEvent* event) override;\n'
            'Q_SIGNALS:\n'
            '    void currentChanged(int indice);\n'),
     }, []),
    ('the system\'s names pass: controls, handlers, its operations', {
        'shipments/form/PaginaPrueba.h': pagina(
            '    static constexpr auto Nombre = u"tsPrueba";\n'
            '    QPushButton* bNewRecord = nullptr;\n'
            '    widgets::GridTableView* grDBTableView1 = nullptr;\n'
            '    void FormShow();\n'
            '    void IncidenciasAfterScroll(dataset::MemTable& tabla);\n'
            '    void ConfiguraTabDocumentos();\n'),
     }, []),
    ('a property\'s accessors pass, another setter does not', {
        'pickups/reports/PaginaPrueba.h': pagina(
            '    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex)\n'
            '    int ItemIndex() const;\n'
            '    void setItemIndex(int indice);\n'
            '    void setOpcion(int opcion);\n'),
     }, ['pickups/reports/PaginaPrueba.h:12: member function setOpcion']),
    ('calls in bodies, comments and texts are no declarations', {
        'shipments/form/PaginaPrueba.h': pagina(
            '    // Shows the page; it was loadData(), run before the first show.\n'
            '    void Muestra() { show(); update(); }\n'
            '    static constexpr auto Orden = u"CargaDatos; loadData()";\n'
            '    QString Titulo() const { return QStringLiteral("Datos; loadData()"); }\n'),
     }, []),
    ('only the page headers of the feature folders are read', {
        'shipments/form/CamposEnvio.h': pagina('    void loadData();\n', clase='CamposEnvio'),
        'framework/forms/PaginaFormulario.h': pagina('    void setVisibleEnPaginas(bool visible);\n', clase='PaginaFormulario'),
        'session/PaginaSesion.h': pagina('    void loadData();\n', clase='PaginaSesion'),
     }, []),
]


class CheckNamesTest(unittest.TestCase):
    def test_cases(self):
        for what, files, refused in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                for path, text in files.items():
                    os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                    with open(os.path.join(root, path), 'w', encoding='utf-8') as f:
                        f.write(text)
                out = io.StringIO()
                with contextlib.redirect_stdout(out), contextlib.redirect_stderr(io.StringIO()):
                    code = check_names.main(['--root', root])
                lines = out.getvalue().splitlines()
                self.assertEqual(code, 1 if refused else 0, lines)
                self.assertEqual(len(lines), len(refused), lines)
                for line, expected in zip(sorted(lines), sorted(refused)):
                    self.assertTrue(line.startswith(expected + ':'), (line, expected))

    def test_words(self):
        for name, expected in [('loadData', ['load', 'data']), ('m_hintCargo', ['hint', 'cargo']),
                               ('URLSeguimiento', ['url', 'seguimiento']), ('chbdbCampo5', ['chbdb', 'campo', '5'])]:
            with self.subTest(name):
                self.assertEqual(check_names.words(name), expected)


if __name__ == '__main__':
    unittest.main()
