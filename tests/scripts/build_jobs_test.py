"""The compile jobs scripts/run.sh builds with: one per core, bounded by the available memory."""
import os
import re
import subprocess
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, '..', '..', 'scripts')

GB = 1024 * 1024  # kB

CASES = [
    # (cores, MemAvailable in kB, jobs)
    (15, 40 * GB, 15),   # memory enough for every core
    (15, 6 * GB, 4),     # memory bounds them: 1.5 GB a job
    (2, 64 * GB, 2),
    (4, 1000, 1),        # never fewer than one
    (1, 2 * GB, 1),
    (32, 48 * GB, 32),
]


def jobs(*arguments):
    out = subprocess.run(['bash', os.path.join(SCRIPTS, 'build-jobs.sh'), *map(str, arguments)],
                         check=True, capture_output=True, text=True).stdout
    return int(out.strip())


class BuildJobs(unittest.TestCase):
    def test_cores_and_memory(self):
        for cores, memory, expected in CASES:
            with self.subTest(cores=cores, memory=memory):
                self.assertEqual(jobs(cores, memory), expected)

    def test_this_machine_is_read_when_nothing_is_given(self):
        self.assertEqual(jobs(), jobs(len(os.sched_getaffinity(0)), meminfo_available()))

    def test_run_builds_with_those_jobs_and_says_so(self):
        with open(os.path.join(SCRIPTS, 'run.sh'), encoding='utf-8') as f:
            run = f.read()
        self.assertIn('scripts/build-jobs.sh', run)
        build = [line for line in run.splitlines() if line.startswith('cmake --build')]
        self.assertEqual(build, ['cmake --build "$build" -j "$jobs" --target velda-server VeldaClient'])
        self.assertTrue(re.search(r'^echo "run\.sh: building .*\$jobs jobs', run, re.M))


def meminfo_available():
    with open('/proc/meminfo', encoding='ascii') as f:
        for line in f:
            if line.startswith('MemAvailable:'):
                return int(line.split()[1])
    return ''


if __name__ == '__main__':
    unittest.main()
