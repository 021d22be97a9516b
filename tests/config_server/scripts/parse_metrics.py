"""Reads a Prometheus text exposition on standard input with prometheus_client's own parser and
prints one line per sample: name, labels as k=v joined by commas (sorted), value. Exits 3 when the
parser is not installed, 1 when the text does not parse."""
import sys

try:
    from prometheus_client.parser import text_string_to_metric_families
except ImportError:
    sys.exit(3)

try:
    for family in text_string_to_metric_families(sys.stdin.read()):
        for sample in family.samples:
            labels = ",".join(f"{k}={v}" for k, v in sorted(sample.labels.items()))
            print(f"{sample.name}\t{labels}\t{sample.value!r}")
except Exception as error:  # the parser's own complaint, whatever its type
    print(error, file=sys.stderr)
    sys.exit(1)
