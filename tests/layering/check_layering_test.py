#!/usr/bin/env python3
"""The layering check on small planted trees: each rule catches its include, and what the rules
allow passes."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_layering  # noqa: E402


def found(files):
    """The violations in a tree of {path: text}."""
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        return list(check_layering.violations(root))


class PlantedIncludes(unittest.TestCase):
    def test_each_rule_catches_its_include(self):
        cases = {
            "common/a.cpp": '#include "editor/ui/window.h"\n',
            "editor/project/a.h": '#include "burner/driver/cusbcmd.h"\n',
            "common/b.cpp": "#include <QString>\n",
            "editor/image/b.cpp": "  #  include <QtCore/QObject>\n",
            "burner/driver/c.h": '#include "QFile"\n',
            "editor/image/c.cpp": '#include "plugins/tonecodec/rbfheader.h"\n',
            "burner/pack/d.cpp": '#include "plugins/tonecodec/speechformat.h"\n',
            "plugins/picturekit/e.cpp": '#include "plugins/tonecodec/blockencoder.h"\n',
            "cli/f.cpp": '#include "plugins/programmer/programmerchoice.h"\n',
            "editor/session/g.cpp": "#include <QtCore>\n",
            "media/g.h": "#include <qstring.h>\n",
            "plugins/tonecodec/g.cpp": "#include <QtCore/qobject.h>\n",
            "editor/project/h.h": '#include "editor/ui/mainwindow.h"\n',
            "burner/pack/h.cpp": '#include "burner/pack/ui/packwriterpane.h"\n',
            "common/h.cpp": '#include "common/qt/qtuserport.h"\n',
        }
        for path, text in cases.items():
            with self.subTest(path=path):
                self.assertEqual(len(found({path: text})), 1, text)

    def test_what_the_layers_allow_passes(self):
        allowed = {
            "common/a.cpp": '#include "common/plugins/tonecodec.h"\n#include <vector>\n',
            "common/qt/b.cpp": "#include <QMessageBox>\n#include <QtWidgets>\n",
            "common/b.h": "#include <queue>\n#include <sys/stat.h>\n",
            "burner/pack/ui/b.cpp": '#include <qsettings.h>\n#include "burner/pack/packsettings.h"\n',
            "editor/app/b.cpp": '#include "editor/ui/mainwindow.h"\n#include "common/qt/qtuserport.h"\n',
            "editor/ui/c.cpp": '#include <QWidget>\n#include "editor/project/workspace.h"\n',
            "editor/preview/qtsoundoutput.cpp": "#include <QAudioSink>\n",
            "plugins/tonecodec/d.cpp": '#include "plugins/tonecodec/speechcodec.h"\n',
            "tests/codec/e.cpp": '#include "plugins/tonecodec/blockencoder.h"\n',
            "bench/codec/f.cpp": '#include "plugins/tonecodec/speechcodec.h"\n',
        }
        self.assertEqual(found(allowed), [])


if __name__ == "__main__":
    unittest.main()
