"""The layering check over small trees made in a temporary folder, one case a tree."""
import contextlib
import importlib.util
import io
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
origen = importlib.util.spec_from_file_location('check_layers', os.path.join(HERE, '..', '..', 'scripts', 'check-layers.py'))
check_layers = importlib.util.module_from_spec(origen)
origen.loader.exec_module(check_layers)

CLEAN = {
    'platform/core/Variant.h': '',
    'platform/dataset/MemTable.h': '#include "platform/core/Variant.h"\n#include <QtCore/QString>\n',
    'platform/dataset/MemTable.cpp': '#include "platform/dataset/MemTable.h"\n',
    'data/Modulo.h': '#include "platform/dataset/MemTable.h"\n',
    'shipments/routines/CodigosEnvio.h': '#include "data/Modulo.h"\n',
    'shipments/form/TfEnvios.h': '#include "shipments/routines/CodigosEnvio.h"\n#include "shipments/windows/TfLista.h"\n',
    'shipments/windows/TfLista.h': '#include "shipments/routines/CodigosEnvio.h"\n',
    'reports/TfInformes.cpp': '#include "shipments/routines/CodigosEnvio.h"\n#include "framework/forms/Base.h"\n',
    'session/Arranque.cpp': '#include "reports/TfInformes.h"\n#include "shipments/form/TfEnvios.h"\n',
    'server/Main.cpp': '#include "service/Contrato.h"\n#include "platform/dataset/MemTable.h"\n',
    'tests/shipments/Prueba.cpp': '#include "session/Arranque.h"\n#include "server/Main.h"\n',
}

CASES = [
    # (what, files added to the clean tree, arguments, refusals expected, allowed expected)
    ('a clean tree', {}, [], [], []),
    ('a cycle of three components', {
        'data/A.h': '#include "data/B.h"\n', 'data/B.cpp': '#include "data/C.h"\n', 'data/C.h': '#include "data/A.h"\n',
     }, [], ['data: an include cycle of 3 components (A,B,C): data/A.h data/B.cpp data/C.h'], []),
    ('a cycle allowed in its folder', {
        'shipments/form/A.cpp': '#include "shipments/form/B.h"\n', 'shipments/form/B.h': '#include "shipments/form/A.h"\n',
     }, ['--allow-cycles-in', 'shipments'], [], ['shipments/form: an include cycle of 2 components']),
    ('a known cycle allowed, another refused', {
        'data/A.cpp': '#include "data/B.h"\n', 'data/B.h': '#include "data/A.h"\n',
        'data/C.cpp': '#include "data/D.h"\n', 'data/D.h': '#include "data/C.h"\n',
     }, ['--allow-cycle', 'data:B,A'], ['data: an include cycle of 2 components (C,D)'], ['data: an include cycle of 2 components (A,B)']),
    ('a sibling feature folder', {'reports/TfOtro.cpp': '#include "shipments/form/TfEnvios.h"\n'}, ['--allow-cycles-in', 'shipments'],
     ['reports/TfOtro.cpp: includes shipments/form/TfEnvios.h: a feature folder includes another'], []),
    ('the routines include the form', {'shipments/routines/Ruta.cpp': '#include "shipments/form/TfEnvios.h"\n'}, [],
     ['shipments/routines/Ruta.cpp: includes shipments/form/TfEnvios.h: a lower layer includes a higher one'], []),
    ('the pickup routines on the shipment routines', {'pickups/routines/appRecogidas.cpp': '#include "shipments/routines/CodigosEnvio.h"\n'},
     [], [], []),
    ('the shipment routines reaching the pickup routines', {'shipments/routines/Ruta.cpp': '#include "pickups/routines/appRecogidas.h"\n'}, [],
     ['shipments/routines/Ruta.cpp: includes pickups/routines/appRecogidas.h: a lower layer includes a higher one'], []),
    ('a feature folder on the pickup routines', {'reports/TfRec.cpp': '#include "pickups/routines/appRecogidas.h"\n'}, [], [], []),
    ('the pickup form on both routine libraries', {'pickups/form/TfRecogidas.cpp': '#include "pickups/routines/appRecogidas.h"\n'
                                                   '#include "shipments/routines/ExisteEnvio.h"\n'}, [], [], []),
    ('a road of a feature folder on another road of it', {
        'distribution/closing/PanelEnvioLeido.cpp': '#include "distribution/prints/TfImprEtiquetas.h"\n'
                                                    '#include "distribution/RegistraDistribucion.h"\n',
        'distribution/RegistraDistribucion.cpp': '#include "distribution/closing/PanelEnvioLeido.h"\n'}, [], [], []),
    ('a road of a feature folder reaching into a sibling\'s subfolder', {
        'distribution/closing/TfInfCierreReparto.cpp': '#include "pickups/windows/TfVerSegDir.h"\n',
        'pickups/windows/TfVerSegDir.h': '#include "pickups/routines/appRecogidas.h"\n'}, [],
     ['distribution/closing/TfInfCierreReparto.cpp: includes pickups/windows/TfVerSegDir.h: a feature folder includes another'], []),
    ('the pickup form on the shipment form', {'pickups/form/PaginaPOD.cpp': '#include "shipments/form/PaginaPOD.h"\n'}, [],
     ['pickups/form/PaginaPOD.cpp: includes shipments/form/PaginaPOD.h: a feature folder includes another'], []),
    ('the pickup routines on the pickup form', {'pickups/routines/appRecogidas.cpp': '#include "pickups/form/TfRecogidas.h"\n'}, [],
     ['pickups/routines/appRecogidas.cpp: includes pickups/form/TfRecogidas.h'], []),
    ('an upward include', {'platform/dataset/Tabla.cpp': '#include "data/Modulo.h"\n'}, [],
     ['platform/dataset/Tabla.cpp: includes data/Modulo.h: a lower layer includes a higher one'], []),
    ('a sibling platform library', {'platform/dataset/Canal.cpp': '#include "platform/remoting/Http.h"\n'}, [],
     ['platform/dataset/Canal.cpp: includes platform/remoting/Http.h: a folder includes a sibling'], []),
    ('the server reaching the data layer', {'server/Datos.cpp': '#include "data/Modulo.h"\n'}, [],
     ['server/Datos.cpp: includes data/Modulo.h: server uses'], []),
    ('a layer reaching the server', {'session/Servidor.cpp': '#include "server/Main.h"\n'}, [],
     ['session/Servidor.cpp: includes server/Main.h: server is no layer of the program'], []),
]


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for what, added, arguments, refused, allowed in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                for path, text in {**CLEAN, **added}.items():
                    os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                    with open(os.path.join(root, path), 'w', encoding='utf-8') as f:
                        f.write(text)
                out = io.StringIO()
                with contextlib.redirect_stdout(out):
                    code = check_layers.main(['--root', root] + arguments)
                lines = out.getvalue().splitlines()
                found = [l for l in lines if not l.startswith('allowed for now:') and not l.endswith(' allowed')]
                permitted = [l for l in lines if l.startswith('allowed for now:')]
                self.assertEqual(code, 1 if refused else 0, lines)
                self.assertEqual(len(found), len(refused), lines)
                for line, expected in zip(sorted(found), sorted(refused)):
                    self.assertTrue(line.startswith(expected), (line, expected))
                self.assertEqual(len(permitted), len(allowed), lines)
                for line, expected in zip(sorted(permitted), sorted(allowed)):
                    self.assertIn(expected, line)


if __name__ == '__main__':
    unittest.main()
