#!/usr/bin/env python3
"""Writes planarity_reference.txt: small graphs with their planarity as networkx decides it.

Each line: vertex count, 1 (planar) or 0, then the edges as a-b with vertices numbered from 1.
The graphs are every graph of the networkx atlas with 1 to 7 vertices, then seeded random graphs
of 8 to 16 vertices: sparse and dense ones, and plane triangulations with one or two extra edges.
Run it again with the same networkx to get the same file.
"""
import random

import networkx as nx


def line(graph):
    nodes = sorted(graph.nodes())
    number = {v: i + 1 for i, v in enumerate(nodes)}
    planar, _ = nx.check_planarity(graph)
    edges = sorted(tuple(sorted((number[a], number[b]))) for a, b in graph.edges())
    return " ".join([str(len(nodes)), "1" if planar else "0"] + ["%d-%d" % e for e in edges])


def main():
    lines = [line(g) for g in nx.graph_atlas_g() if g.number_of_nodes() >= 1]
    rng = random.Random(20261218)
    for _ in range(240):
        n = rng.randint(8, 16)
        m = rng.randint(n - 1, min(n * (n - 1) // 2, 4 * n))
        lines.append(line(nx.gnm_random_graph(n, m, seed=rng.randint(0, 2**31))))
    for _ in range(60):
        n = rng.randint(8, 16)
        # A maximal planar graph grown by adding random edges while it stays planar, then one or
        # two more edges.
        g = nx.empty_graph(n)
        pairs = [(a, b) for a in range(n) for b in range(a + 1, n)]
        rng.shuffle(pairs)
        for a, b in pairs:
            g.add_edge(a, b)
            if not nx.check_planarity(g)[0]:
                g.remove_edge(a, b)
        missing = [p for p in pairs if not g.has_edge(*p)]
        for a, b in rng.sample(missing, min(len(missing), rng.randint(0, 2))):
            g.add_edge(a, b)
        lines.append(line(g))
    with open("planarity_reference.txt", "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
